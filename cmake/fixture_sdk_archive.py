#!/usr/bin/env python3
"""fixture_sdk_archive.py OUT.zip: a stand-in SDK archive for tests and the demo.

It holds the two files that make an SDK folder complete, stored uncompressed
with fixed dates, so the same script always writes the same bytes.
"""

import sys
import zipfile

FILES = {
    "CMakeLists.txt": "# Stand-in Tarnwell SDK 0.3.3 for tests and the demo.\r\n",
    "out/win-amd64/Release/tarnwell.exe": "stand-in\r\n",
}


def main(out):
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as archive:
        for name, text in FILES.items():
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.external_attr = 0o644 << 16
            archive.writestr(info, text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
