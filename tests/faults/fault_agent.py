#!/usr/bin/env python3
"""Root-side faults for the tests under Wine: small disks mapped as drive
letters of a Wine prefix, made read-only or taken away while a program runs,
and a program killed at the moment it opens a given file.

    fault_agent.py start STATE_DIR PREFIX   serve PREFIX's tests in the background
    fault_agent.py stop STATE_DIR           stop it; every disk it made goes too

A Windows test writes one request line (fields split by tabs) to
STATE_DIR/requests/ID.req and waits for ID.ans, whose first field is "ok" or
"error". When mounting is refused here, start still succeeds and writes the
system's answer to STATE_DIR/unavailable, which the tests show as their reason
to skip.

    disk SIZE                 a tmpfs of SIZE (e.g. 4m) as a new drive letter: "ok Y:"
    resize LETTER SIZE        the same disk with another size limit
    readonly LETTER           the disk remounted read-only
    remove LETTER             the drive letter and its disk gone (lazily unmounted);
                              nothing when it is gone already
    on-open DIR NAME kill PROGRAM
                              at the first open of DIR\\NAME while the file is
                              not empty, every process of PROGRAM (e.g.
                              Settings.exe) working in DIR is killed (SIGKILL)
                              before that open returns (under Wine the server
                              opens files, so the opener is not the program)
    on-open DIR NAME remove LETTER
                              the same moment takes the disk LETTER away instead
                              "ok" once watching; ID.done holds "pid size" once
                              it has happened
    link LINK TARGET          a symbolic link at LINK to the folder TARGET, which
                              Wine shows as a folder link (a reparse point); Wine
                              cannot make one itself

Windows paths (C:\\..., Z:\\...) are turned into Linux paths through the
prefix's dosdevices links.
"""

import ctypes
import os
import signal
import struct
import subprocess
import sys
import threading
import time

LETTERS = "yxwvutsrqponmlkjihgf"


def run(*command):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError("%s: %s" % (" ".join(command), (done.stderr or done.stdout).strip()))


class Agent:
    def __init__(self, state, prefix):
        self.state = state
        self.dosdevices = os.path.join(prefix, "dosdevices")
        self.disks = {}  # letter -> mount point
        self.lock = threading.Lock()

    def unix_path(self, windows_path):
        drive, rest = windows_path[:2].lower(), windows_path[2:].replace("\\", "/").lstrip("/")
        return os.path.join(os.path.realpath(os.path.join(self.dosdevices, drive)), rest)

    def disk(self, size):
        for letter in LETTERS:
            link = os.path.join(self.dosdevices, letter + ":")
            if not os.path.lexists(link) and letter not in self.disks:
                break
        else:
            raise RuntimeError("no free drive letter")
        point = os.path.join(self.state, "disks", letter)
        os.makedirs(point, exist_ok=True)
        run("mount", "-t", "tmpfs", "-o", "size=" + size, "zelvor-fault-" + letter, point)
        os.symlink(point, link)
        self.disks[letter] = point
        return letter.upper() + ":"

    def point(self, letter):
        point = self.disks.get(letter[:1].lower())
        if not point:
            raise RuntimeError("no disk " + letter)
        return point

    def resize(self, letter, size):
        run("mount", "-o", "remount,size=" + size, self.point(letter))

    def readonly(self, letter):
        run("mount", "-o", "remount,ro", self.point(letter))

    def remove(self, letter):
        if letter[:1].lower() not in self.disks:
            return  # already gone (taken away by a watch)
        point = self.point(letter)
        link = os.path.join(self.dosdevices, letter[:1].lower() + ":")
        if os.path.islink(link):
            os.unlink(link)
        # Lazily: a program may still hold a file there; its folder must not
        # turn back into a writable empty folder of the underlying disk.
        run("umount", "-l", point)
        os.rmdir(point)
        del self.disks[letter[:1].lower()]

    def remove_all(self):
        for letter in list(self.disks):
            try:
                self.remove(letter)
            except Exception as error:  # noqa: BLE001 - cleaning up as much as possible
                log(self.state, "cleanup of %s: %s" % (letter, error))

    def link(self, link, target):
        os.symlink(self.unix_path(target), self.unix_path(link))

    def on_open(self, request_id, folder, name, action, argument):
        if action == "remove":
            self.point(argument)
        elif action != "kill":
            raise RuntimeError("unknown action " + action)
        watcher = OpenWatch(self, self.unix_path(folder), name, action, argument)
        threading.Thread(target=watcher.serve, args=(os.path.join(self.state, "requests", request_id),),
                         daemon=True).start()


class OpenWatch:
    """A fanotify permission watch on one folder: while the opener of the named
    file waits for our answer, it is killed or its disk is taken away."""

    FAN_CLASS_CONTENT = 0x4
    FAN_CLOEXEC = 0x1
    FAN_OPEN_PERM = 0x10000
    FAN_EVENT_ON_CHILD = 0x08000000
    FAN_MARK_ADD = 0x1
    FAN_ALLOW = 0x1
    EVENT = "IBBHQii"

    def __init__(self, agent, folder, name, action, argument):
        self.agent, self.action, self.argument = agent, action, argument
        libc = ctypes.CDLL(None, use_errno=True)
        libc.fanotify_mark.argtypes = [ctypes.c_int, ctypes.c_uint, ctypes.c_uint64, ctypes.c_int, ctypes.c_char_p]
        self.fd = libc.fanotify_init(self.FAN_CLASS_CONTENT | self.FAN_CLOEXEC, os.O_RDONLY)
        if self.fd < 0:
            raise RuntimeError("fanotify_init: " + os.strerror(ctypes.get_errno()))
        if libc.fanotify_mark(self.fd, self.FAN_MARK_ADD, self.FAN_OPEN_PERM | self.FAN_EVENT_ON_CHILD, -100,
                              folder.encode()) != 0:
            error = os.strerror(ctypes.get_errno())
            os.close(self.fd)
            raise RuntimeError("fanotify_mark %s: %s" % (folder, error))
        self.target = os.path.join(folder, name)

    def serve(self, answer_base):
        try:
            while True:
                data = os.read(self.fd, 8192)
                offset = 0
                while offset < len(data):
                    length, _, _, _, _, event_fd, pid = struct.unpack_from(self.EVENT, data, offset)
                    offset += length
                    path = os.readlink("/proc/self/fd/%d" % event_fd)
                    size = os.fstat(event_fd).st_size
                    hit = path == self.target and size > 0
                    if hit and self.action == "kill":
                        pids = programs_working_in(self.argument, os.path.dirname(self.target))
                        for tagged in pids:
                            os.kill(tagged, signal.SIGKILL)
                        pid = pids[0] if pids else 0
                    if hit and self.action == "remove":
                        with self.agent.lock:
                            self.agent.remove(self.argument)
                    os.write(self.fd, struct.pack("iI", event_fd, self.FAN_ALLOW))
                    os.close(event_fd)
                    if hit:
                        write_answer(answer_base + ".done", "%d %d" % (pid, size))
                        return
        except Exception as error:  # noqa: BLE001 - the test sees the watch never fire
            log(self.agent.state, "watch on %s ended: %r" % (self.target, error))
        finally:
            os.close(self.fd)


def programs_working_in(program, folder):
    """A Wine process runs in the Linux folder of its current folder and names
    its program first on its command line."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/cmdline" % entry, "rb") as f:
                    first = f.read().split(b"\0")[0].decode(errors="replace")
                if first.replace("\\", "/").split("/")[-1].lower() == program.lower() and \
                        os.readlink("/proc/%s/cwd" % entry) == folder:
                    found.append(int(entry))
            except OSError:
                pass
    return found


def write_answer(path, text):
    with open(path + ".part", "w") as f:
        f.write(text + "\n")
    os.replace(path + ".part", path)


def log(state, text):
    with open(os.path.join(state, "agent.log"), "a") as f:
        f.write(time.strftime("%H:%M:%S ") + text + "\n")


def handle(agent, request_id, fields):
    with agent.lock:
        return handle_locked(agent, request_id, fields)


def handle_locked(agent, request_id, fields):
    command, arguments = fields[0], fields[1:]
    if command == "disk":
        return agent.disk(*arguments)
    if command == "resize":
        agent.resize(*arguments)
    elif command == "readonly":
        agent.readonly(*arguments)
    elif command == "remove":
        agent.remove(*arguments)
    elif command == "on-open":
        agent.on_open(request_id, *arguments)
    elif command == "link":
        agent.link(*arguments)
    else:
        raise RuntimeError("unknown request " + command)
    return ""


def probe(state):
    """None when a tmpfs can be mounted here, else what the system said."""
    point = os.path.join(state, "probe")
    os.makedirs(point, exist_ok=True)
    try:
        run("mount", "-t", "tmpfs", "-o", "size=1m", "zelvor-fault-probe", point)
        run("umount", point)
        return None
    except (RuntimeError, OSError) as error:
        return str(error)
    finally:
        os.rmdir(point)


def serve(state, prefix):
    agent = Agent(state, prefix)
    requests = os.path.join(state, "requests")
    os.makedirs(requests, exist_ok=True)
    stopping = []
    signal.signal(signal.SIGTERM, lambda *_: stopping.append(True))
    try:
        while not stopping:
            for entry in sorted(os.listdir(requests)):
                if not entry.endswith(".req"):
                    continue
                request_id = entry[:-4]
                path = os.path.join(requests, entry)
                with open(path, encoding="utf-8") as f:
                    fields = f.read().strip("\r\n").split("\t")
                os.unlink(path)
                try:
                    answer = "ok\t" + handle(agent, request_id, fields)
                except (RuntimeError, OSError, TypeError) as error:
                    answer = "error\t%s" % error
                log(state, "%s -> %s" % (" ".join(fields), answer))
                write_answer(os.path.join(requests, request_id + ".ans"), answer)
            time.sleep(0.01)
    finally:
        agent.remove_all()


def start(state, prefix):
    os.makedirs(state, exist_ok=True)
    for name in ("pid", "unavailable"):
        if os.path.exists(os.path.join(state, name)):
            os.unlink(os.path.join(state, name))
    reason = probe(state)
    if reason:
        write_answer(os.path.join(state, "unavailable"), reason)
        print("fault agent: no small disks here (%s); the tests that need them skip" % reason)
        return
    if os.fork() != 0:
        for _ in range(200):
            if os.path.exists(os.path.join(state, "pid")):
                return
            time.sleep(0.025)
        sys.exit("fault agent did not start")
    os.setsid()
    if os.fork() != 0:
        os._exit(0)
    devnull = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(devnull, fd)
    write_answer(os.path.join(state, "pid"), str(os.getpid()))
    try:
        serve(state, prefix)
    finally:
        os.unlink(os.path.join(state, "pid"))
        os._exit(0)


def stop(state):
    pid_file = os.path.join(state, "pid")
    if not os.path.exists(pid_file):
        return
    with open(pid_file) as f:
        pid = int(f.read())
    os.kill(pid, signal.SIGTERM)
    for _ in range(400):
        if not os.path.exists(pid_file):
            return
        time.sleep(0.025)
    sys.exit("fault agent %d did not stop" % pid)


if __name__ == "__main__":
    if sys.argv[1:2] == ["start"] and len(sys.argv) == 4:
        start(sys.argv[2], sys.argv[3])
    elif sys.argv[1:2] == ["stop"] and len(sys.argv) == 3:
        stop(sys.argv[2])
    else:
        sys.exit(__doc__)
