"""Counts a JUnit file's test cases for scripts/test.

Usage: junit_counts.py FILE
Prints "PASSED FAILED NAME..." on one line, NAME being the cases not passed.
A case not passed is a CTest case whose status is not "run", or one with a
<failure>, <error> or <skipped> element (pytest, CTest): a skipped test did
not show that the program works. A missing, unreadable or empty file counts
as one failure, so a runner that died is not taken for a pass."""

import sys
import xml.etree.ElementTree as ET

NOT_PASSED = ("failure", "error", "skipped")


def count(path):
    try:
        cases = list(ET.parse(path).getroot().iter("testcase"))
    except (OSError, ET.ParseError) as error:
        return 0, [f"no results ({error})"]
    if not cases:
        return 0, ["(no test ran)"]
    failed = [case.get("name") for case in cases
              if case.get("status", "run") != "run" or any(child.tag in NOT_PASSED for child in case)]
    return len(cases) - len(failed), failed


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    passed, failed = count(sys.argv[1])
    print(passed, len(failed), " ".join(failed))
