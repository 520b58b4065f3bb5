"""What the launcher's scenarios share: a display, a game folder with the real launcher in it, the
local patch server, and ways to wait for, look at and press the launcher's window.

Every wait has a deadline; nothing waits on a bare sleep.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "Tests", "Servers"))
import patch_server  # noqa: E402

WINE_RUN = os.path.join(ROOT, "Tools", "Windows", "wine-run.sh")
TITLE = "Vantor launcher"
KOREAN_TITLE = "반토르 런쳐"
GAME_PROGRAM = "Binaries\\Win64\\VantorGame-Win64-Shipping.com"
RUN_OPTION = "-nomoviestartup -windowed -resx=1600 -resy=900 -seekfreeloading"
# Client coordinates of the buttons' centres (their places plus half their pictures' sizes).
START_BUTTON = (580 + 95, 267 + 20)
EXIT_BUTTON = (755 + 11, 163 + 11)
MINIMISE_BUTTON = (730 + 11, 163 + 11)
REDIST_BUTTON = (580 + 35, 312 + 12)


class WindowGone(Exception):
    """A window that was listed had closed by the time it was asked about."""


def wait_for(condition, what, timeout=30.0, interval=0.05, details=None):
    """Waits until condition() is true; on the deadline fails with what details() tells (a log). A window that
    closes while the condition looks at it only means: not yet."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except WindowGone:
            value = None
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError("timed out waiting for " + what + ("\n" + details() if details else ""))
        time.sleep(interval)


class Display:
    """The user's display when VANTOR_DISPLAY names one (unless the display must be our own: runs side by side
    would see each other's windows), else an Xvfb of our own on a free number, of the screen's size and depth,
    its background white where asked (so that a black window shows on a screenshot)."""

    def __init__(self, screen="1280x800x24", white_root=False, own=False):
        self.process = None
        self.name = None if own else os.environ.get("VANTOR_DISPLAY")
        if not self.name:
            read, write = os.pipe()
            self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", screen,
                                             *(["-wr"] if white_root else []), "-nolisten", "tcp"],
                                            pass_fds=(write,), stderr=subprocess.DEVNULL)
            os.close(write)
            with os.fdopen(read) as numbers:
                self.name = ":" + numbers.readline().strip()
        self.compositor = None
        if shutil.which("xcompmgr"):
            self.compositor = subprocess.Popen(["xcompmgr"], env=dict(os.environ, DISPLAY=self.name),
                                               stderr=subprocess.DEVNULL)

    def run(self, *arguments, check=True):
        return subprocess.run(list(arguments), env=dict(os.environ, DISPLAY=self.name), capture_output=True,
                              text=True, check=check)

    def wine(self, *arguments, check=True):
        """Runs a Windows program on this display. Every Windows program of a scenario must: the Wine server
        is restarted for a program of another display, which ends the programs that still run."""
        return self.run(WINE_RUN, *arguments, check=check)

    def windows(self, name):
        found = self.run("xdotool", "search", "--name", "^" + name + "$", check=False)
        return [line for line in found.stdout.split() if line]

    def geometry(self, window):
        shape = {}
        info = self.run("xwininfo", "-id", window, check=False)
        if info.returncode != 0:
            raise WindowGone(window)
        for line in info.stdout.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                if line.startswith(key + ":"):
                    shape[key] = int(line.split(":")[1])
        return shape["Absolute upper-left X"], shape["Absolute upper-left Y"], shape["Width"], shape["Height"]

    def viewable(self, window):
        info = self.run("xwininfo", "-id", window, check=False)
        if info.returncode != 0:
            raise WindowGone(window)
        return "Map State: IsViewable" in info.stdout

    def click(self, x, y):
        self.run("xdotool", "mousemove", "--sync", str(x), str(y))
        self.run("xdotool", "click", "1")

    def drag(self, x, y, dx, dy, steps=10):
        self.run("xdotool", "mousemove", "--sync", str(x), str(y))
        self.run("xdotool", "mousedown", "1")
        for step in range(1, steps + 1):
            self.run("xdotool", "mousemove", "--sync", str(x + dx * step // steps), str(y + dy * step // steps))
        self.run("xdotool", "mouseup", "1")

    def key(self, name):
        self.run("xdotool", "key", name)

    def screenshot(self, path):
        from PIL import ImageGrab
        ImageGrab.grab(xdisplay=self.name).save(path)

    def close(self):
        for process in (self.compositor, self.process):
            if process:
                process.terminate()
                process.wait()


def windows_path(path):
    """The path of a file of this machine as the Windows programs under Wine name it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def trust_root(display, bin_folder, certificate, trusted=True):
    """Makes the prefix's current user trust a certificate authority, or no longer trust it."""
    display.wine(os.path.join(bin_folder, "LauncherTrustRoot.exe"), "add" if trusted else "remove",
                 windows_path(certificate))


def korean_locale(build):
    """The Korean locale, made once into a folder of the build (LOCPATH), so the system's stays as it is."""
    folder = os.path.join(build, "locale")
    locale = os.path.join(folder, "ko_KR.UTF-8")
    if not os.path.isdir(locale):
        # The scenarios' parts run side by side: each makes the locale under a name of its own and renames it
        # into place whole, so a locale found under its name is complete.
        os.makedirs(folder, exist_ok=True)
        making = tempfile.mkdtemp(prefix=".making.", dir=folder)
        try:
            subprocess.run(["localedef", "-i", "ko_KR", "-f", "UTF-8", os.path.join(making, "ko_KR.UTF-8")],
                           check=True)
            try:
                os.rename(os.path.join(making, "ko_KR.UTF-8"), locale)
            except OSError:
                if not os.path.isdir(locale):
                    raise
        finally:
            shutil.rmtree(making, ignore_errors=True)
    return {"LOCPATH": folder, "LC_ALL": "ko_KR.UTF-8"}


class GameFolder:
    """A game folder with the launcher in it, and the published folder of a patch server."""

    def __init__(self, bin_folder, display, name="Vantor Game", game="LauncherFakeGame.exe"):
        self.bin = bin_folder
        self.display = display
        self.scratch = tempfile.mkdtemp(prefix="vantor-launcher-")
        self.root = os.path.join(self.scratch, name)
        self.published = os.path.join(self.scratch, "published")
        self.source = os.path.join(self.scratch, "source")
        os.makedirs(self.root)
        os.makedirs(self.source)
        for program in ("VantorLauncher.exe", "LauncherText.dll"):
            shutil.copy(os.path.join(bin_folder, program), self.root)
        # The game program of the package: a program of the bin folder under the name the settings give.
        with open(os.path.join(bin_folder, game), "rb") as program:
            self.add_source(GAME_PROGRAM, program.read())
        self.server = None
        self.process = None
        self.environment = {}
        self.finishes_before = 0

    def path(self, name):
        return os.path.join(self.root, *name.split("\\"))

    def add_source(self, name, content, mtime=None):
        path = os.path.join(self.source, *name.split("\\"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(content)
        if mtime is not None:
            os.utime(path, (mtime, mtime))
        return path

    def install(self, name, content, mtime=None):
        path = self.path(name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(content)
        if mtime is not None:
            os.utime(path, (mtime, mtime))

    def read(self, name):
        with open(self.path(name), "rb") as data:
            return data.read()

    def publish(self, version="1.0.0.1"):
        entries = patch_server.publish(self.source, self.published, version)
        if not self.server:
            self.server = patch_server.PatchServer(self.published).start()
        self.settings()
        return entries

    def settings(self, language=0, run_option=None):
        with open(self.path("VantorPatch.inf"), "w", newline="\r\n") as out:
            out.write("[VERSION]\nConfig Version=1.3\nWeb Version=1.2\n[CONFIG]\n")
            out.write("Patch Server=%s\nRun Win64=./%s\nRun Win32=./%s\nLanguage=%d\n" % (
                self.server.url, GAME_PROGRAM.replace("\\", "/"), GAME_PROGRAM.replace("\\", "/"), language))
            if run_option is not None:
                out.write("Run Option=%s\n" % run_option)

    def start(self, environment=None, arguments=(), cwd=None):
        """Starts the launcher, from the game folder unless another folder is given."""
        env = dict(os.environ, DISPLAY=self.display.name)
        env.update(self.environment)
        env.update(environment or {})
        self.finishes_before = self.finish_lines()
        self.process = subprocess.Popen([WINE_RUN, os.path.join(self.root, "VantorLauncher.exe"), *arguments],
                                        cwd=cwd or self.root, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        return self.process

    def serve(self, certificate=None, host="127.0.0.1"):
        """The patch server of this folder: HTTPS when a certificate (file, key) is given."""
        self.server = patch_server.PatchServer(self.published, certificate, host).start()
        return self.server

    def hold(self, name):
        """A Windows program that holds a file of the game open without sharing, until it is released."""
        holder = subprocess.Popen([WINE_RUN, os.path.join(self.bin, "LauncherFileHolder.exe"),
                                   windows_path(self.path(name))], env=dict(os.environ, DISPLAY=self.display.name),
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if holder.stdout.readline().strip() != "held":
            holder.kill()
            raise AssertionError("could not hold " + name)
        return holder

    def log(self):
        try:
            with open(self.path("patch_log.txt"), "rb") as data:
                return data.read().decode("latin-1")
        except FileNotFoundError:
            return ""

    def window(self, title=TITLE, timeout=30.0):
        return wait_for(lambda: self.display.windows(title), "the launcher's window", timeout)[0]

    def press(self, button, title=TITLE):
        x, y, _, _ = self.display.geometry(self.window(title))
        self.display.click(x + button[0], y + button[1])

    def close_window(self):
        """Closes the launcher's window as the taskbar's close command or Alt+F4 does."""
        self.display.wine(os.path.join(self.bin, "LauncherCloseWindow.exe"), TITLE)

    def dismiss_box(self, timeout=30.0):
        """Presses OK on the warning box over the launcher (the one window of its title that is smaller)."""
        box = wait_for(lambda: [w for w in self.display.windows(TITLE) if self.display.geometry(w)[2] < 800],
                       "a warning box", timeout)[0]
        x, y, width, height = self.display.geometry(box)
        self.display.click(x + width // 2, y + height - 20)

    def finish_lines(self):
        return self.log().count("FinishPatch: update")

    def finished(self):
        """The run started last has ended, with success or failure."""
        return self.finish_lines() > self.finishes_before

    def failed(self):
        """The last run that ended failed."""
        log = self.log()
        return log[log.rfind("FinishPatch: update"):].startswith("FinishPatch: update halted")

    def wait_exit(self, timeout=30.0):
        return wait_for(lambda: self.process.poll() is not None and [self.process.returncode], "the launcher to end",
                        timeout)[0]

    def kill(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()

    def close(self):
        self.kill()
        if self.server:
            self.server.stop()
        shutil.rmtree(self.scratch, ignore_errors=True)
