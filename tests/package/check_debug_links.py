"""check_debug_links.py OBJCOPY OBJDUMP SYMBOLS_ZIP PROGRAM...: each program carries no
debug sections and a .gnu_debuglink naming a debug file of the symbols zip
whose CRC-32 it holds, and that debug file holds the program's debug
information. Prints one line per program; exits 1 when any is wrong."""
import os
import subprocess
import sys
import tempfile
import zipfile
import zlib


def sections(objdump, path):
    out = subprocess.run([objdump, "-h", path], capture_output=True, text=True, check=True).stdout
    return [line.split()[1] for line in out.splitlines() if line.strip()[:1].isdigit()]


def main():
    objcopy, objdump, symbols, programs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    debug_files = zipfile.ZipFile(symbols)
    wrong = 0
    with tempfile.TemporaryDirectory() as scratch:
        for program in programs:
            name = os.path.basename(program)
            problems = []
            if any(section.startswith(".debug") for section in sections(objdump, program)):
                problems.append("it still has debug sections")
            link = os.path.join(scratch, name + ".link")
            subprocess.run([objcopy, "--dump-section", ".gnu_debuglink=" + link, program, os.path.join(scratch, "x")],
                           capture_output=True)
            if not os.path.exists(link):
                problems.append("it has no .gnu_debuglink")
            else:
                data = open(link, "rb").read()
                target = data[:data.index(b"\0")].decode()
                crc = int.from_bytes(data[-4:], "little")
                if target not in debug_files.namelist():
                    problems.append(f"its debug file {target} is not in the symbols zip")
                else:
                    debug = debug_files.read(target)
                    if zlib.crc32(debug) != crc:
                        problems.append(f"{target} does not have the CRC-32 the link holds")
                    debug_path = os.path.join(scratch, target)
                    open(debug_path, "wb").write(debug)
                    if ".debug_info" not in sections(objdump, debug_path):
                        problems.append(f"{target} holds no debug information")
            print(("FAIL: " if problems else "ok: ") + name + ("; " + "; ".join(problems) if problems else ""))
            wrong += bool(problems)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
