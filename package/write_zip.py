"""write_zip.py ZIP ROOT ENTRY...: zips the ENTRY files and folders of ROOT
(folders with everything below them) so that the same files always give the
same bytes: entries in sorted order, folders before what they hold, one fixed
date, fixed permissions, no owner fields."""
import os
import sys
import zipfile

# The earliest date a zip entry can carry.
FIXED_DATE = (1980, 1, 1, 0, 0, 0)


def paths_below(root, entry):
    yield entry
    full = os.path.join(root, entry)
    if os.path.isdir(full):
        for name in sorted(os.listdir(full)):
            yield from paths_below(root, entry + "/" + name)


def main():
    target, root, entries = sys.argv[1], sys.argv[2], sys.argv[3:]
    with zipfile.ZipFile(target + ".part", "w") as archive:
        for entry in sorted(entries):
            for path in paths_below(root, entry):
                full = os.path.join(root, path)
                folder = os.path.isdir(full)
                info = zipfile.ZipInfo(path + "/" if folder else path, FIXED_DATE)
                info.create_system = 3
                info.external_attr = ((0o40755 << 16) | 0x10) if folder else (0o100644 << 16)
                if folder:
                    archive.writestr(info, b"")
                    continue
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(full, "rb") as source, archive.open(info, "w", force_zip64=False) as out:
                    while block := source.read(1 << 20):
                        out.write(block)
    os.replace(target + ".part", target)


if __name__ == "__main__":
    main()
