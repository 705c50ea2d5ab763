"""Runs one test file with pytest for CTest: exit status 77 (reported as skipped) when a test
was skipped and none failed, so that a missing tool never passes for a test that ran."""

import sys

import pytest


class Outcomes:
    def __init__(self):
        self.skipped = 0
        self.failed = 0

    def pytest_runtest_logreport(self, report):
        if report.skipped:
            self.skipped += 1
        elif report.failed:
            self.failed += 1


if __name__ == "__main__":
    seen = Outcomes()
    status = pytest.main(["-q", "-p", "no:cacheprovider", *sys.argv[1:]], plugins=[seen])
    if status == 0 and seen.skipped and not seen.failed:
        sys.exit(77)
    sys.exit(int(status))
