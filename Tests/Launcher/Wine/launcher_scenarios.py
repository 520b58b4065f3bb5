#!/usr/bin/python3
"""The real launcher under Wine against the local patch server: fresh install, nothing to do, a changed
file, a time-only entry, self-update, Exit in mid-download, the window closed in mid-patch, a second
instance, Korean, a game folder with spaces in its path, the game's command line, the redistributables
with clicks while they install, a file in use, an https patch server that proves itself and ones that do
not, and a launcher killed at several points of a patch.

    launcher_scenarios.py BIN_FOLDER [unittest arguments]
    launcher_scenarios.py --shard K/N BIN_FOLDER      every N-th scenario from the K-th on
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import launcher_world as world
import throwaway_ca  # noqa: E402 (beside the patch server, which launcher_world puts on the path)

BIN = None
DISPLAY = None
BUILD = None

FILETIME_UNIX_EPOCH = world.patch_server.FILETIME_UNIX_EPOCH
# The address the local servers listen on, and that their certificates name.
LOOPBACK = "127.0.0.1"
REDIST_KEY = "HKLM\\Software\\Orvane\\Vantor Online"
# The installers the launcher runs from "UE3RedistDir", as the installation provides them.
INSTALLERS = ("vcredist_x64_vs2010sp1.exe", "DXRedistCutdown\\DXSetup.exe", "AMD\\amdcpusetup.exe")


def content(seed, size):
    """Bytes that compress a little, different per seed."""
    block = hashlib.sha256(seed.encode()).digest()
    out = bytearray()
    counter = 0
    while len(out) < size:
        out += hashlib.sha256(block + counter.to_bytes(8, "little")).digest()[:16] + b"vantor data " * 2
        counter += 1
    return bytes(out[:size])


def write_time(path):
    return os.stat(path).st_mtime_ns // 100 + FILETIME_UNIX_EPOCH


def lines(game, name):
    try:
        return game.read(name).decode().splitlines()
    except FileNotFoundError:
        return []


def set_redist_offered(offered):
    """Whether this machine was offered the redistributables already (then no question comes)."""
    if offered:
        command = ["reg", "add", REDIST_KEY, "/v", "Redist Success", "/t", "REG_DWORD", "/d", "1", "/f"]
    else:
        command = ["reg", "delete", REDIST_KEY, "/v", "Redist Success", "/f"]
    DISPLAY.wine(*command, check=offered)


class LauncherScenario(unittest.TestCase):
    def setUp(self):
        self.game = world.GameFolder(BIN, DISPLAY)

    def tearDown(self):
        self.game.close()

    def run_to_success(self, start=True, arguments=()):
        """Runs the launcher until its patch succeeded; presses Start when asked and waits for the end."""
        self.game.start(arguments=arguments)
        world.wait_for(self.game.finished, "the patch to finish", 60, details=self.game.log)
        self.assertFalse(self.game.failed(), self.game.log())
        if start:
            self.game.press(world.START_BUTTON)
            self.assertEqual(self.game.wait_exit(), 0)
            world.wait_for(lambda: os.path.exists(self.game.path("game_command_line.txt")), "the game to start")

    def test_fresh_install_installs_every_file_and_starts_the_game(self):
        self.game.add_source("Data\\big.pak", content("big", 400_000))
        self.game.add_source("Data\\Maps\\harbour.map", content("map", 70_000))
        self.game.publish("1.0.0.3")
        self.run_to_success()
        for name in ("Data\\big.pak", "Data\\Maps\\harbour.map", world.GAME_PROGRAM):
            source = os.path.join(self.game.source, *name.split("\\"))
            with open(source, "rb") as published:
                self.assertEqual(self.game.read(name), published.read(), name)
            self.assertEqual(write_time(self.game.path(name)) // 10_000_000, write_time(source) // 10_000_000, name)
        self.assertIn(b"1.0.0.3", self.game.read("Update.lst"))
        self.assertFalse(os.path.exists(self.game.path("__temp")))

    def test_nothing_to_do_downloads_nothing_and_keeps_the_installed_list(self):
        self.game.add_source("Data\\a.txt", content("a", 5_000))
        self.game.publish("1.0.0.1")
        self.run_to_success(start=False)
        self.game.press(world.EXIT_BUTTON)
        self.game.wait_exit()
        installed_list = self.game.read("Update.lst")
        self.game.publish("1.0.0.2")
        requests = len(self.game.server.requests)
        self.run_to_success()
        asked = self.game.server.requests[requests:]
        self.assertEqual(asked, ["/Update.lst.mz"])
        self.assertEqual(self.game.read("Update.lst"), installed_list)

    def test_changed_file_is_the_only_download(self):
        self.game.add_source("Data\\same.txt", content("same", 20_000))
        self.game.add_source("Data\\changed.txt", content("old", 20_000))
        self.game.publish("1.0.0.1")
        self.run_to_success(start=False)
        self.game.press(world.EXIT_BUTTON)
        self.game.wait_exit()
        self.game.add_source("Data\\changed.txt", content("new", 30_000))
        self.game.publish("1.0.0.2")
        requests = len(self.game.server.requests)
        self.run_to_success()
        self.assertEqual(self.game.server.requests[requests:], ["/Update.lst.mz", "/_primary/Data/changed.txt.mz"])
        self.assertEqual(self.game.read("Data\\changed.txt"), content("new", 30_000))
        self.assertIn(b"1.0.0.2", self.game.read("Update.lst"))

    def test_time_only_entry_sets_the_time_without_a_download(self):
        data = content("time", 10_000)
        self.game.add_source("Data\\time.txt", data, mtime=1_600_000_000)
        self.game.install("Data\\time.txt", data, mtime=1_700_000_000)
        self.game.publish()
        requests = len(self.game.server.requests)
        self.run_to_success()
        self.assertNotIn("/_primary/Data/time.txt.mz", self.game.server.requests[requests:])
        self.assertIn("list check: file time dismatch: Data\\time.txt", self.game.log())
        self.assertEqual(os.stat(self.game.path("Data\\time.txt")).st_mtime, 1_600_000_000)

    def test_time_only_entries_of_a_read_only_file_and_of_the_running_launcher(self):
        data = content("read-only", 10_000)
        self.game.add_source("Data\\locked.txt", data, mtime=1_600_000_000)
        self.game.install("Data\\locked.txt", data, mtime=1_700_000_000)
        os.chmod(self.game.path("Data\\locked.txt"), 0o444)
        with open(self.game.path("VantorLauncher.exe"), "rb") as launcher:
            self.game.add_source("VantorLauncher.exe", launcher.read(), mtime=1_600_000_100)
        self.game.publish()
        requests = len(self.game.server.requests)
        self.run_to_success()
        asked = self.game.server.requests[requests:]
        self.assertNotIn("/_primary/Data/locked.txt.mz", asked)
        self.assertNotIn("/_primary/VantorLauncher.exe.mz", asked)
        self.assertEqual(os.stat(self.game.path("Data\\locked.txt")).st_mtime, 1_600_000_000)
        self.assertEqual(os.stat(self.game.path("VantorLauncher.exe")).st_mtime, 1_600_000_100)

    def test_self_update_replaces_the_running_launcher(self):
        with open(os.path.join(BIN, "VantorLauncher.exe"), "rb") as launcher:
            new_launcher = launcher.read() + b"\0new launcher build"
        self.game.add_source("VantorLauncher.exe", new_launcher)
        self.game.publish()
        self.game.start()
        world.wait_for(self.game.finished, "the patch to finish", 60)
        self.assertFalse(self.game.failed(), self.game.log())
        self.assertEqual(self.game.read("VantorLauncher.exe"), new_launcher)
        self.assertTrue(os.path.exists(self.game.path("VantorLauncher.del")))
        self.game.press(world.START_BUTTON)
        self.assertEqual(self.game.wait_exit(), 0)
        world.wait_for(lambda: os.path.exists(self.game.path("game_command_line.txt")), "the game to start")
        self.assertEqual(self.game.read("VantorLauncher.exe"), new_launcher)
        # The old program could not be deleted while it ran: the new one deletes it when it starts.
        self.run_to_success()
        self.assertFalse(os.path.exists(self.game.path("VantorLauncher.del")))
        self.assertEqual(self.game.read("VantorLauncher.exe"), new_launcher)

    def test_exit_in_mid_download_fails_the_run_without_starting_the_game(self):
        self.game.add_source("Data\\huge.pak", os.urandom(1_500_000))
        self.game.publish()
        self.game.server.slow["/_primary/Data/huge.pak.mz"] = 0.2
        self.game.start()
        world.wait_for(lambda: self.game.server.count("/_primary/Data/huge.pak.mz"), "the big download", 60)
        world.wait_for(lambda: os.path.exists(self.game.path("__temp\\_primary\\Data\\huge.pak.mz")),
                       "the partial download")
        self.game.press(world.EXIT_BUTTON)
        self.assertEqual(self.game.wait_exit(), 0)
        self.assertEqual(self.game.read("patch_error.dat").strip(), b"ERROR!")
        self.assertFalse(os.path.exists(self.game.path("__temp")))
        self.assertFalse(os.path.exists(self.game.path("Data\\huge.pak")))
        self.assertFalse(os.path.exists(self.game.path("game_command_line.txt")))
        self.assertTrue(os.path.exists(self.game.path("VantorLauncher.exe")))

    def test_second_instance_brings_the_first_back_shows_its_box_and_ends(self):
        self.game.add_source("Data\\slow.pak", os.urandom(600_000))
        self.game.publish()
        self.game.server.slow["/_primary/Data/slow.pak.mz"] = 0.3
        first = self.game.start()
        world.wait_for(lambda: self.game.server.count("/_primary/Data/slow.pak.mz"), "the first launcher's download")
        windows = world.wait_for(lambda: len(DISPLAY.windows(world.TITLE)) == 2 and DISPLAY.windows(world.TITLE),
                                 "the first launcher's windows")
        self.game.press(world.MINIMISE_BUTTON)
        # Minimised, its dialog is hidden with the background.
        world.wait_for(lambda: not all(DISPLAY.viewable(w) for w in windows), "the first launcher minimised")
        second = self.game.start()
        box = world.wait_for(lambda: [w for w in DISPLAY.windows(world.TITLE) if DISPLAY.geometry(w)[2] < 800],
                             "the second launcher's box")
        self.assertIsNone(second.poll())
        world.wait_for(lambda: all(DISPLAY.viewable(w) for w in windows), "the first launcher brought back",
                       details=self.game.log)
        x, y, width, height = DISPLAY.geometry(box[0])
        DISPLAY.click(x + width // 2, y + height - 20)
        self.assertEqual(self.game.wait_exit(), 0)
        self.assertIsNone(first.poll())
        self.assertEqual(self.game.server.count("/Update.lst.mz"), 1)
        self.game.process = first
        self.game.server.slow.clear()

    def test_closing_the_window_in_mid_patch_ends_the_run_before_the_program(self):
        self.game.add_source("Data\\huge.pak", os.urandom(1_500_000))
        self.game.publish()
        self.game.server.slow["/_primary/Data/huge.pak.mz"] = 0.2
        self.game.start()
        world.wait_for(lambda: os.path.exists(self.game.path("__temp\\_primary\\Data\\huge.pak.mz")),
                       "the partial download", 60)
        self.game.close_window()
        self.assertEqual(self.game.wait_exit(), 0)
        # The worker saw the close and ended the run itself: its report, its mark, no working folder.
        self.assertIn("FinishPatch: update halted", self.game.log())
        self.assertEqual(self.game.read("patch_error.dat").strip(), b"ERROR!")
        self.assertFalse(os.path.exists(self.game.path("__temp")))
        self.assertFalse(os.path.exists(self.game.path("Data\\huge.pak")))
        self.assertFalse(os.path.exists(self.game.path("game_command_line.txt")))

    def test_korean_texts_come_from_the_library(self):
        self.game.publish()
        self.game.settings(language=3)
        self.game.environment = world.korean_locale(BUILD)
        self.game.start()
        window = self.game.window(world.KOREAN_TITLE)
        self.assertTrue(window)
        world.wait_for(self.game.finished, "the patch to finish", 60)
        self.game.press(world.START_BUTTON, title=world.KOREAN_TITLE)
        self.assertEqual(self.game.wait_exit(), 0)

    def test_dragging_the_background_moves_the_dialog_with_it(self):
        self.game.publish()
        self.game.start()
        world.wait_for(self.game.finished, "the patch to finish", 60, details=self.game.log)
        windows = world.wait_for(lambda: len(DISPLAY.windows(world.TITLE)) == 2 and DISPLAY.windows(world.TITLE),
                                 "both windows")
        x, y, _, _ = DISPLAY.geometry(windows[0])
        # The news box: the dialog is see-through there, so the press reaches the background.
        DISPLAY.drag(x + 300, y + 500, 60, 40)
        for window in windows:
            world.wait_for(lambda: DISPLAY.geometry(window)[:2] == (x + 60, y + 40), "window %s moved" % window)
        self.game.press(world.START_BUTTON)
        self.assertEqual(self.game.wait_exit(), 0)

    def test_redistributables_are_offered_once_whatever_the_answer(self):
        set_redist_offered(False)
        try:
            self.game.publish()
            self.game.start()
            world.wait_for(self.game.finished, "the patch to finish", 60, details=self.game.log)
            self.game.press(world.START_BUTTON)
            box = world.wait_for(lambda: [w for w in DISPLAY.windows(world.TITLE) if DISPLAY.geometry(w)[2] < 800],
                                 "the question")
            self.assertTrue(box)
            DISPLAY.key("n")
            self.assertEqual(self.game.wait_exit(), 0)
            world.wait_for(lambda: os.path.exists(self.game.path("game_command_line.txt")), "the game to start")
            self.assertIn("LoadPatchInfo: Redist success: 0", self.game.log())
            query = DISPLAY.wine("reg", "query", REDIST_KEY, "/v", "Redist Success", check=False)
            self.assertIn("0x1", query.stdout)
            os.remove(self.game.path("game_command_line.txt"))
            self.run_to_success()
            self.assertIn("LoadPatchInfo: Redist success: 1", self.game.log())
        finally:
            set_redist_offered(True)

    def test_clicks_while_the_installers_run_start_nothing_more(self):
        with open(os.path.join(BIN, "LauncherFakeInstaller.exe"), "rb") as program:
            installer = program.read()
        for name in INSTALLERS:
            self.game.install("Binaries\\Redist\\" + name, installer)
        set_redist_offered(False)
        try:
            self.game.publish()
            self.game.start()
            world.wait_for(self.game.finished, "the patch to finish", 60, details=self.game.log)
            self.game.press(world.START_BUTTON)
            world.wait_for(lambda: [w for w in DISPLAY.windows(world.TITLE) if DISPLAY.geometry(w)[2] < 800],
                           "the question")
            DISPLAY.key("y")
            world.wait_for(lambda: lines(self.game, "installer_runs.txt"), "the first installer")
            # Start twice more, the installer button and Exit, while the first installer runs.
            for button in (world.START_BUTTON, world.START_BUTTON, world.REDIST_BUTTON, world.EXIT_BUTTON):
                self.game.press(button)
            with open(self.game.path("installers_may_end"), "w"):
                pass
            self.game.dismiss_box(60)
            self.assertEqual(self.game.wait_exit(), 0)
            self.assertEqual(len(lines(self.game, "game_starts.txt")), 1, lines(self.game, "game_starts.txt"))
            runs = lines(self.game, "installer_runs.txt")
            for name in ("vcredist_x64_vs2010sp1.exe", "DXSetup.exe"):
                self.assertEqual(len([run for run in runs if name in run]), 1, runs)
            self.assertLessEqual(len(runs), len(INSTALLERS), runs)
        finally:
            set_redist_offered(True)

    def test_started_from_another_folder_keeps_its_log_in_the_game_root(self):
        self.game.publish()
        self.game.start(cwd=self.game.scratch)
        world.wait_for(self.game.finished, "the patch to finish in the game root's log", 60)
        self.game.press(world.START_BUTTON)
        self.assertEqual(self.game.wait_exit(), 0)
        self.assertFalse([name for name in os.listdir(self.game.scratch) if name.startswith("patch_log")])

    def test_name_with_slashes_is_installed_in_a_new_folder(self):
        self.game.add_source("Data\\new\\x.pak", content("slashes", 20_000))
        entries = self.game.publish()
        world.patch_server.write_list(self.game.published, "1.0.0.2", [
            entry.replace("Data\\new\\x.pak", "Data/new/x.pak") for entry in entries])
        self.run_to_success()
        self.assertEqual(self.game.read("Data\\new\\x.pak"), content("slashes", 20_000))

    def test_game_receives_its_command_line_in_a_folder_with_spaces(self):
        self.assertIn(" ", self.game.root)
        self.game.publish()
        self.run_to_success()
        line = self.game.read("game_command_line.txt").decode()
        root = "Z:" + self.game.root.replace("/", "\\") + "\\\\"
        program = '"%s///./%s"' % (root, world.GAME_PROGRAM.replace("\\", "/"))
        self.assertEqual(line, program + " " + world.RUN_OPTION + " ")
        self.assertEqual(self.game.read("game_folder.txt").decode().rstrip("\\"), root.rstrip("\\"))


    def test_account_of_the_launchers_command_line_reaches_the_game_and_not_the_log(self):
        self.game.publish()
        self.run_to_success(arguments=["-u", "my name", "-p", "se cret"])
        line = self.game.read("game_command_line.txt").decode()
        self.assertTrue(line.endswith(world.RUN_OPTION + ' -VNAccount="my name" -VNPassword="se cret"'), line)
        self.assertIn('-VNAccount="my name" -VNPassword="********"', self.game.log())
        self.assertNotIn("se cret", self.game.log())


class FaultScenario(unittest.TestCase):
    """What the server sends wrong fails the run: a box, "patch_error.dat", no game start, and the
    installed files as they were."""

    def setUp(self):
        self.game = world.GameFolder(BIN, DISPLAY)
        self.game.install("Data\\file.txt", b"installed")

    def tearDown(self):
        self.game.close()

    def fails_with(self, box_text):
        self.game.start()
        world.wait_for(lambda: box_text in self.game.log(), "the box: " + box_text, 60, details=self.game.log)
        self.game.dismiss_box()
        self.assertEqual(self.game.wait_exit(), 0)
        self.assertTrue(self.game.failed())
        self.assertEqual(self.game.read("patch_error.dat").strip(), b"ERROR!")
        self.assertEqual(self.game.read("Data\\file.txt"), b"installed")
        self.assertFalse(os.path.exists(self.game.path("Update.lst")))
        self.assertFalse(os.path.exists(self.game.path("game_command_line.txt")))

    def test_error_page_is_a_failed_download(self):
        self.game.add_source("Data\\file.txt", content("new", 9_000))
        self.game.publish()
        self.game.server.missing.add("/_primary/Data/file.txt.mz")
        self.fails_with("Unable to download file.")

    def test_download_cut_short_is_refused(self):
        self.game.add_source("Data\\file.txt", content("new", 90_000))
        self.game.publish()
        self.game.server.short["/_primary/Data/file.txt.mz"] = 1000
        self.fails_with("Downloaded file size does not match.")

    def test_decoded_file_unlike_its_list_entry_is_not_installed(self):
        self.game.add_source("Data\\file.txt", content("listed", 9_000))
        self.game.publish()
        other = os.path.join(self.game.scratch, "other")
        with open(other, "wb") as out:
            out.write(content("other", 9_000))
        packed = os.path.join(self.game.published, "_primary", "Data", "file.txt.mz")
        world.patch_server.compress(other, packed)
        # The list's compressed size is that of the published file; keep it so the download passes.
        with open(packed, "rb+") as data:
            packed_bytes = data.read()
        listing = os.path.join(self.game.published, "Update.lst")
        with open(listing) as data:
            lines = data.read().splitlines()
        lines = [line if "file.txt" not in line else " ".join([str(len(packed_bytes))] + line.split(" ")[1:])
                 for line in lines]
        world.patch_server.write_list(self.game.published, "1.0.0.1", lines[5:])
        self.fails_with("Failed to decompress : #2")

    def test_self_update_whose_file_cannot_be_made_fails_at_once(self):
        old_launcher = self.game.read("VantorLauncher.exe")
        self.game.add_source("VantorLauncher.exe", old_launcher + b"\0new launcher build")
        self.game.add_source("Data\\file.txt", content("new", 9_000))
        self.game.publish()
        # A folder where the download should go: the file cannot be created.
        os.makedirs(self.game.path("__temp\\_primary\\VantorLauncher.exe.mz"))
        self.fails_with("VantorLauncher.exe.mz file creation error")
        self.assertNotIn("/_primary/Data/file.txt.mz", self.game.server.requests)
        self.assertEqual(self.game.read("VantorLauncher.exe"), old_launcher)
        self.assertFalse(os.path.exists(self.game.path("VantorLauncher.del")))

    def test_file_in_use_is_shown_in_a_box(self):
        self.game.add_source("Data\\file.txt", content("new", 9_000))
        self.game.publish()
        holder = self.game.hold("Data\\file.txt")
        try:
            self.fails_with("Data\\file.txt file creation error")
        finally:
            holder.stdin.close()
            holder.wait()
            holder.stdout.close()

    def test_unsafe_name_in_the_list_refuses_it_before_anything_is_written(self):
        self.game.publish()
        world.patch_server.write_list(self.game.published, "1.0.0.9", [
            world.patch_server.list_line(10, 10, 0, "Data\\fine.txt", 1),
            world.patch_server.list_line(10, 10, 0, "..\\outside.txt", 1)])
        self.game.start()
        self.assertEqual(self.game.wait_exit(), 0)
        self.assertTrue(self.game.failed())
        self.assertIn("list refused: unsafe name", self.game.log())
        self.assertFalse(os.path.exists(os.path.join(self.game.scratch, "outside.txt")))
        self.assertEqual(self.game.server.requests, ["/Update.lst.mz"])


class WorkerAgainstTheServer(unittest.TestCase):
    """Tests of LauncherWindowsTests that need the local patch server."""

    def run_unit_test(self, game, name):
        published = "Z:" + game.published.replace("/", "\\")
        run = subprocess.run([world.WINE_RUN, os.path.join(BIN, "LauncherWindowsTests.exe"),
                              "--gtest_filter=*" + name + "*"],
                             env=dict(os.environ, DISPLAY=game.display.name,
                                      VANTOR_TEST_PATCH_SERVER=game.server.url, VANTOR_TEST_PUBLISHED=published),
                             capture_output=True, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("[  PASSED  ] 1 test", run.stdout)

    def test_delta_pass_against_the_server(self):
        game = world.GameFolder(BIN, DISPLAY)
        try:
            game.publish()
            self.run_unit_test(game, "PassDownloadsFromTheKindsFolder")
            self.assertIn("/_minor/pack2.pkg", game.server.requests)
        finally:
            game.close()

    def test_exit_as_the_check_ends_fails_the_run(self):
        game = world.GameFolder(BIN, DISPLAY)
        try:
            game.publish()
            self.run_unit_test(game, "ExitAsTheCheckEndsFailsTheRunWithOneReport")
            self.assertEqual(game.server.requests, ["/Update.lst.mz"])
        finally:
            game.close()


class KilledLauncher(unittest.TestCase):
    """Killed at several points of a patch, the launcher leaves every file wholly old or wholly new, can be
    started again, and the next run finishes the job."""

    OLD = {"Data\\one.pak": content("one-old", 300_000), "Data\\two.pak": content("two-old", 300_000)}
    NEW = {"Data\\one.pak": content("one-new", 350_000), "Data\\two.pak": content("two-new", 250_000)}

    def check_whole(self, game):
        for name in self.OLD:
            if os.path.exists(game.path(name)):
                self.assertIn(game.read(name), (self.OLD[name], self.NEW[name]), name)

    def test_kill_and_run_again(self):
        points = [
            ("list download", "/Update.lst.mz", None),
            ("first file download", "/_primary/Data/one.pak.mz", None),
            ("second file download", "/_primary/Data/two.pak.mz", "Data\\one.pak"),
        ]
        for what, path, installed_first in points:
            with self.subTest(what):
                game = world.GameFolder(BIN, DISPLAY)
                try:
                    for name, data in self.OLD.items():
                        game.add_source(name, data)
                    game.publish("1.0.0.1")
                    game.start()
                    world.wait_for(game.finished, "the first install", 60)
                    game.press(world.EXIT_BUTTON)
                    game.wait_exit()
                    for name, data in self.NEW.items():
                        game.add_source(name, data)
                    game.publish("1.0.0.2")
                    game.server.slow[path] = 0.5
                    game.start()
                    world.wait_for(lambda: game.server.count(path) > 0, what, 60)
                    if installed_first:
                        world.wait_for(lambda: game.read(installed_first) == self.NEW[installed_first],
                                       "the first file in place")
                    game.kill()
                    self.check_whole(game)
                    self.assertTrue(os.path.exists(game.path("VantorLauncher.exe")))
                    self.assertIn(b"1.0.0.1", game.read("Update.lst"))
                    game.server.slow.clear()
                    game.start()
                    world.wait_for(game.finished, "the run after the kill", 60)
                    self.assertFalse(game.failed(), game.log())
                    for name, data in self.NEW.items():
                        self.assertEqual(game.read(name), data, name)
                    self.assertIn(b"1.0.0.2", game.read("Update.lst"))
                finally:
                    game.close()


class KilledInTheMiddle(unittest.TestCase):
    """Killed in the self-update, just after the new launcher took its place, in the decode, or in the
    settings write, the launcher leaves a folder that the next start brings up to date."""

    def setUp(self):
        self.game = world.GameFolder(BIN, DISPLAY)
        with open(os.path.join(BIN, "VantorLauncher.exe"), "rb") as launcher:
            self.old_launcher = launcher.read()
        self.new_launcher = self.old_launcher + b"\0new launcher build"
        self.game.add_source("Data\\one.pak", content("one-old", 200_000))
        self.game.publish("1.0.0.1")
        self.game.start()
        world.wait_for(self.game.finished, "the first install", 60)
        self.game.press(world.EXIT_BUTTON)
        self.game.wait_exit()

    def tearDown(self):
        self.game.close()

    def publish_update(self, big=0):
        self.game.add_source("VantorLauncher.exe", self.new_launcher)
        self.game.add_source("Data\\one.pak", content("one-new", 250_000))
        if big:
            self.game.add_source("Data\\big.pak", content("big", big))
        self.game.publish("1.0.0.2")

    def run_again_to_the_new_version(self):
        self.game.server.slow.clear()
        self.assertIn(self.game.read("VantorLauncher.exe"), (self.old_launcher, self.new_launcher))
        self.assertIn(self.game.read("Data\\one.pak"), (content("one-old", 200_000), content("one-new", 250_000)))
        self.assertIn(b"1.0.0.1", self.game.read("Update.lst"))
        self.game.start()
        world.wait_for(self.game.finished, "the run after the kill", 90, details=self.game.log)
        self.assertFalse(self.game.failed(), self.game.log())
        self.game.press(world.START_BUTTON)
        self.assertEqual(self.game.wait_exit(), 0)
        self.assertEqual(self.game.read("VantorLauncher.exe"), self.new_launcher)
        self.assertEqual(self.game.read("Data\\one.pak"), content("one-new", 250_000))
        self.assertIn(b"1.0.0.2", self.game.read("Update.lst"))
        world.wait_for(lambda: os.path.exists(self.game.path("game_command_line.txt")), "the game to start")

    def test_killed_in_the_self_update_download(self):
        self.publish_update()
        self.game.server.slow["/_primary/VantorLauncher.exe.mz"] = 0.3
        self.game.start()
        world.wait_for(lambda: self.game.server.count("/_primary/VantorLauncher.exe.mz"), "the new launcher's download")
        self.game.kill()
        self.assertEqual(self.game.read("VantorLauncher.exe"), self.old_launcher)
        self.run_again_to_the_new_version()

    def test_killed_once_the_new_launcher_took_its_place(self):
        self.publish_update()
        self.game.server.slow["/_primary/Data/one.pak.mz"] = 0.3
        self.game.start()
        world.wait_for(lambda: self.game.read("VantorLauncher.exe") == self.new_launcher, "the new launcher in place",
                       60)
        self.game.kill()
        self.run_again_to_the_new_version()
        self.assertFalse(os.path.exists(self.game.path("VantorLauncher.del")))

    def test_killed_in_the_decode(self):
        self.publish_update(big=12_000_000)
        decoded = self.game.path("__temp\\_primary\\Data\\big.pak")
        # The file after it comes slowly: a kill that misses the decode still falls in the run.
        self.game.server.slow["/_primary/Data/one.pak.mz"] = 0.3
        self.game.start()
        world.wait_for(lambda: os.path.exists(decoded), "the decode of the big file", 90, interval=0.002)
        self.game.kill()
        if os.path.exists(self.game.path("Data\\big.pak")):
            self.assertEqual(self.game.read("Data\\big.pak"), content("big", 12_000_000))
        self.run_again_to_the_new_version()
        self.assertEqual(self.game.read("Data\\big.pak"), content("big", 12_000_000))

    def test_settings_left_by_a_kill_in_their_write(self):
        # A kill in the write leaves the old file and a part of its new copy beside it.
        self.publish_update()
        with open(self.game.path("VantorPatch.inf"), "rb") as settings:
            current = settings.read()
        outdated = current.replace(b"Config Version=1.3", b"Config Version=1.2")
        with open(self.game.path("VantorPatch.inf"), "wb") as settings:
            settings.write(outdated)
        with open(self.game.path("VantorPatch.inf.new"), "wb") as part:
            part.write(outdated[:len(outdated) // 2])
        self.run_again_to_the_new_version()
        self.assertIn(b"Config Version=1.3", self.game.read("VantorPatch.inf"))
        self.assertIn(self.game.server.url.encode(), self.game.read("VantorPatch.inf"))
        self.assertFalse(os.path.exists(self.game.path("VantorPatch.inf.new")))


class TrustScenario(unittest.TestCase):
    """An https patch server: one whose certificate authority the prefix trusts serves the patch; one it does
    not trust, one whose certificate names another host, or one that sends the launcher to a plain address,
    is refused with a box, and nothing is tried instead."""

    @classmethod
    def setUpClass(cls):
        cls.certificates = tempfile.mkdtemp(prefix="vantor-patch-ca-")
        ca = throwaway_ca
        cls.trusted = ca.make_ca(cls.certificates, "trusted")
        ca.make_ca(cls.certificates, "stranger")
        cls.served = {
            "trusted": ca.make_server_certificate(cls.certificates, "trusted", [LOOPBACK], stem="good")[:2],
            "unknown authority": ca.make_server_certificate(cls.certificates, "stranger", [LOOPBACK],
                                                            stem="unknown")[:2],
            "another host": ca.make_server_certificate(cls.certificates, "trusted", ["patch.elsewhere.test"], (),
                                                       stem="elsewhere")[:2],
        }
        world.trust_root(DISPLAY, BIN, cls.trusted)

    @classmethod
    def tearDownClass(cls):
        world.trust_root(DISPLAY, BIN, cls.trusted, trusted=False)
        shutil.rmtree(cls.certificates, ignore_errors=True)

    def setUp(self):
        self.game = world.GameFolder(BIN, DISPLAY)
        self.game.add_source("Data\\file.txt", content("over https", 9_000))

    def tearDown(self):
        self.game.close()

    def test_trusted_server_patches_and_the_game_starts(self):
        server = self.game.serve(self.served["trusted"])
        self.assertTrue(server.url.startswith("https://"))
        self.game.publish()
        self.game.start()
        world.wait_for(self.game.finished, "the patch over https", 60, details=self.game.log)
        self.assertFalse(self.game.failed(), self.game.log())
        self.game.press(world.START_BUTTON)
        self.assertEqual(self.game.wait_exit(), 0)
        self.assertEqual(self.game.read("Data\\file.txt"), content("over https", 9_000))
        self.assertIn("/_primary/Data/file.txt.mz", server.requests)

    def test_redirect_to_plain_http_is_refused(self):
        server = self.game.serve(self.served["trusted"])
        self.game.publish()
        plain = world.patch_server.PatchServer(self.game.published).start()
        try:
            server.moved["/Update.lst.mz"] = plain.url + "/Update.lst.mz"
            self.game.start()
            world.wait_for(lambda: "could not be verified" in self.game.log(), "the box", 60, details=self.game.log)
            self.assertIn("The patch server %s could not be verified" % server.url, self.game.log())
            self.game.dismiss_box()
            self.assertEqual(self.game.wait_exit(), 0)
            self.assertTrue(self.game.failed())
            # What the plain address answered was not used.
            self.assertNotIn("list check", self.game.log())
            self.assertFalse(os.path.exists(self.game.path("Update.lst")))
        finally:
            plain.stop()

    def test_server_that_cannot_prove_itself_is_refused(self):
        for case in ("unknown authority", "another host"):
            with self.subTest(case):
                game = world.GameFolder(BIN, DISPLAY)
                try:
                    game.add_source("Data\\file.txt", content("over https", 9_000))
                    server = game.serve(self.served[case])
                    game.publish()
                    game.start()
                    world.wait_for(lambda: "could not be verified" in game.log(), "the certificate box", 60,
                                   details=game.log)
                    self.assertIn("The patch server %s could not be verified" % server.url, game.log())
                    game.dismiss_box()
                    self.assertEqual(game.wait_exit(), 0)
                    self.assertTrue(game.failed())
                    self.assertEqual(server.requests, [])
                    self.assertFalse(os.path.exists(game.path("Data\\file.txt")))
                    self.assertFalse(os.path.exists(game.path("game_command_line.txt")))
                    # The certificate's box alone: no other address or download was tried instead.
                    for other in ("Failed to connect", "Unable to download", "Update First File Error"):
                        self.assertNotIn(other, game.log())
                finally:
                    game.close()


def shard_of(suite, shard, shards):
    """Every shards-th test of the module from the shard-th on (1-based), the classes in the file's order and
    their tests by name, so that each class's tests spread over the shards and every test is in exactly one."""
    tests = []

    def flatten(item):
        if isinstance(item, unittest.TestSuite):
            for inner in item:
                flatten(inner)
        else:
            tests.append(item)

    flatten(suite)
    order = {name: index for index, name in enumerate(globals())}
    tests.sort(key=lambda test: (order.get(type(test).__name__, len(order)), test.id()))
    return unittest.TestSuite(tests[shard - 1::shards])


def main():
    """With "--shard K/N" first, runs the K-th of N parts of the scenarios: side by side, each part on a
    display and in a Wine prefix of its own (VANTOR_WINEPREFIX), as the Wine server of a prefix serves
    one display."""
    global BIN, DISPLAY, BUILD
    arguments = sys.argv[1:]
    shard = None
    if arguments and arguments[0] == "--shard":
        shard = tuple(int(number) for number in arguments[1].split("/"))
        arguments = arguments[2:]
    BIN = os.path.abspath(arguments[0])
    BUILD = os.path.dirname(BIN)
    DISPLAY = world.Display(own=shard is not None)
    try:
        # The redistributables were offered on this machine already: no question before the game starts.
        set_redist_offered(True)
        if shard:
            suite = shard_of(unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__]), *shard)
            result = unittest.TextTestRunner(verbosity=2).run(suite)
        else:
            result = unittest.main(argv=[sys.argv[0]] + arguments[1:], exit=False, verbosity=2).result
    finally:
        DISPLAY.close()
        if shard:
            # The part's own prefix: its server ends with the display rather than lingering on one that is gone.
            subprocess.run([world.WINE_RUN, "--stop"], check=False)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
