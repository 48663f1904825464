"""scripts/lib/builds.py: the runners find the build's own programs, never
the copies that test and benchmark runs keep beside them, which may be older."""

import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib"))

import builds  # noqa: E402


def touch(root, *parts):
    path = os.path.join(root, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "w").close()
    return path


class FindTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.build = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def test_the_program_where_cmake_puts_it_before_any_copy(self):
        # Copies that sort first in a walk of the build: a run's folders and a prefix.
        for copy in (("bench-startup", "apps", "brelvox", "brelvox.exe"), ("e2e", "case", "brelvox.exe"),
                     ("a", "prefix", "drive_c", "brelvox.exe")):
            touch(self.build, *copy)
        home = touch(self.build, "src", "app", "brelvox.exe")
        self.assertEqual(builds.find(self.build, "brelvox.exe"), home)

    def test_never_a_copy_when_the_program_is_not_built(self):
        cases = [("bench-shout", "cost", "chat_game.exe"), ("e2e", "prefix", "chat_game.exe"),
                 ("wineprefix", "drive_c", "chat_game.exe"), ("tests", "e2e", "prefix", "chat_game.exe")]
        for copy in cases:
            with self.subTest(copy=os.path.join(*copy)), tempfile.TemporaryDirectory() as build:
                touch(build, *copy)
                self.assertIsNone(builds.find(build, "chat_game.exe"))

    def test_elsewhere_in_the_build_when_not_at_home(self):
        elsewhere = touch(self.build, "Release", "bench_floor_window.exe")
        self.assertEqual(builds.find(self.build, "bench_floor_window.exe"), elsewhere)

    def test_missing_names_what_was_not_found(self):
        touch(self.build, "tests", "e2e", "e2e_probe.exe")
        found = builds.find_all(self.build, {"probe": "e2e_probe.exe", "game": "chat_game.exe"})
        self.assertEqual(builds.missing(found), ["game"])


if __name__ == "__main__":
    unittest.main()
