#!/usr/bin/python3
"""The trainer as a screen reader meets it: through AT-SPI, on a display and buses of its own.

Usage: screen_reader_test.py PATH-TO-LITRION

Starts Xvfb, a private D-Bus session (the accessibility bus is started from it on demand)
and the trainer with a task; then, only through AT-SPI, presses a button found by its name,
reads the picture's description, sets a goal from the menu, reads the status line, and reads
and closes a message box. Every wait is bounded; a bus that cannot be reached is a failure,
never a skip.
"""

import os
import random
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

WAIT = 20.0           # seconds for any one thing to appear
WHOLE_RUN = 150       # seconds for everything, whatever hangs
CALL_MS = 5000        # for one call to the application
CALL_STARTUP_MS = 15000

TASK = "Отмерьте 6 литров\n9\n4\n"


class Failure(Exception):
    pass


def read_line_from(fd, what, timeout=WAIT):
    """The first line written to `fd` by a starting helper, or a Failure after `timeout`."""
    deadline = time.monotonic() + timeout
    data = b""
    while b"\n" not in data:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise Failure(f"{what} did not start within {timeout:.0f} s")
        chunk = os.read(fd, 4096)
        if not chunk:
            raise Failure(f"{what} ended before it said where it listens")
        data += chunk
    return data.split(b"\n", 1)[0].decode().strip()


def start_with_report(argv, what, env, log=subprocess.DEVNULL):
    """Starts a helper that writes its address to a pipe; returns (process, first line)."""
    read_end, write_end = os.pipe()
    argv = [a.replace("{fd}", str(write_end)) for a in argv]
    process = subprocess.Popen(argv, env=env, pass_fds=(write_end,), stdout=log, stderr=log)
    os.close(write_end)
    try:
        return process, read_line_from(read_end, what)
    except Failure:
        process.kill()
        raise
    finally:
        os.close(read_end)


def x_server_answers(number):
    """Whether the X server of display `number` completes a client's handshake, through either
    socket a client tries (the abstract one first, as libxcb does)."""
    hello = struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0)
    for address in (f"\0/tmp/.X11-unix/X{number}", f"/tmp/.X11-unix/X{number}"):
        try:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
                client.settimeout(CALL_MS / 1000)
                client.connect(address)
                client.sendall(hello)
                if client.recv(1) == b"\x01":
                    return True
        except OSError:
            continue
    return False


def start_display(env, work, attempts=5):
    """An Xvfb that answers clients, on a display number picked at random well above :0, so that
    a desktop's server, another run of this test or a server still shutting down is not met.
    A number that is taken, or a server that does not answer, is given up for another.
    Without -noreset the server resets whenever its last client leaves (the probe below, or the
    accessibility bus's launcher) and drops whoever connects during the reset: the trainer then
    died at start with «could not connect to display»."""
    why = []
    for attempt in range(attempts):
        number = random.randrange(200, 30000)
        log_path = os.path.join(work, f"xvfb-{number}.log")
        with open(log_path, "wb") as log:
            try:
                xvfb, reported = start_with_report(
                    ["Xvfb", f":{number}", "-displayfd", "{fd}", "-noreset", "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp"],
                    "Xvfb", env, log)
            except Failure as failure:
                why.append(f":{number}: {failure}")
                continue
        try:
            wait_for(f"an answer from Xvfb :{number}", lambda: reported == str(number) and x_server_answers(number))
            return xvfb, number
        except Failure:
            pass
        xvfb.kill()
        xvfb.wait(5)
        with open(log_path, encoding="utf-8", errors="replace") as log:
            why.append(f":{number} took no client: {log.read()[-300:]}")
    raise Failure("no X server could be started: " + "; ".join(why))


def wait_for(what, probe, timeout=WAIT):
    """Polls `probe` until it gives something, or fails naming `what`."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            found = probe()
            if found:
                return found
        except Failure:
            raise
        except Exception as error:  # a node may vanish while it is looked at
            last_error = error
        time.sleep(0.1)
    raise Failure(f"not found within {timeout:.0f} s: {what}" + (f" (last error: {last_error})" if last_error else ""))


class Reader:
    """What a screen reader sees of one application."""

    def __init__(self, pyatspi, app):
        self.pyatspi = pyatspi
        self.app = app

    def find(self, role, name=None, within=None):
        def matches(node):
            return (node is not None and (role is None or node.getRoleName() == role)
                    and (name is None or node.name == name))
        return self.pyatspi.findDescendant(within or self.app, matches)

    def wait(self, role, name=None, within=None):
        return wait_for(f"{role} «{name}»", lambda: self.find(role, name, within))

    @staticmethod
    def spoken(node):
        """The names and texts of `node` and everything under it: what a reader speaks of it."""
        said = []
        def visit(n):
            if n is None:
                return
            n.clear_cache()  # a name changed without an event would be read stale
            if n.name:
                said.append(n.name)
            try:
                text = n.queryText()
                said.append(text.getText(0, text.characterCount))
            except NotImplementedError:  # no text interface: its name is all it says
                pass
            for child in n:
                visit(child)
        visit(node)
        return said

    def press(self, node, opens_modal=False):
        """Presses `node`. A press that opens a modal window is answered only once that window
        closes, so its answer is not waited for: what the press did is looked for instead."""
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        index = next((names.index(n) for n in ("press", "Press", "click", "activate") if n in names), None)
        if index is None:
            raise Failure(f"«{node.name}» offers no press action, only {names}")
        if not opens_modal:
            action.doAction(index)
            return
        from gi.repository import Atspi, GLib
        Atspi.set_timeout(500, CALL_STARTUP_MS)
        try:
            action.doAction(index)
        except GLib.Error as error:
            if "reply" not in str(error):
                raise
        finally:
            Atspi.set_timeout(CALL_MS, CALL_STARTUP_MS)


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(trainer, work):
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    env["XDG_RUNTIME_DIR"] = runtime
    env["HOME"] = work
    helpers = []
    try:
        xvfb, display = start_display(env, work)
        helpers.append(xvfb)
        env["DISPLAY"] = f":{display}"

        bus, address = start_with_report(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address={fd}"], "D-Bus session", env)
        helpers.append(bus)
        env["DBUS_SESSION_BUS_ADDRESS"] = address

        # The accessibility bus, asked for as the trainer will ask; its launcher stays with the session.
        launcher = subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--reply-timeout=10000", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            env=env, capture_output=True, text=True, timeout=WAIT)
        check(launcher.returncode == 0 and launcher.stdout.strip(),
              "the accessibility bus cannot be reached (is at-spi2-core installed?): " + launcher.stderr.strip())

        os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        import pyatspi  # reads the buses from the environment when imported
        from gi.repository import Atspi
        Atspi.set_timeout(CALL_MS, CALL_STARTUP_MS)  # no call waits on a stuck application for long

        task = os.path.join(work, "task.ltsk")
        with open(task, "w", encoding="utf-8") as out:
            out.write(TASK)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_ACCESSIBILITY"] = "1"
        log_path = os.path.join(work, "trainer.log")
        with open(log_path, "wb") as log:
            app_process = subprocess.Popen([trainer, task], env=env, stdout=log, stderr=subprocess.STDOUT)
        helpers.append(app_process)

        def the_trainer():
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == app_process.pid:
                    return app
            if app_process.poll() is not None:
                with open(log_path, encoding="utf-8", errors="replace") as log:
                    raise Failure(f"the trainer ended with status {app_process.returncode} (its X server "
                                  f"{'answers' if x_server_answers(display) else 'does not answer'}): {log.read()}")
            return None
        reader = Reader(pyatspi, wait_for("the trainer on the accessibility bus", the_trainer))
        window = reader.wait("frame")
        check(window.name.startswith("Литрион - "), f"window caption: «{window.name}»")

        picture = reader.wait(None, "Сосуды")
        reader.press(reader.wait("push button", "Наполни A"))
        def picture_description():
            picture.clear_cache()
            return picture.description
        wait_for("the picture's description after «Наполни A»",
                 lambda: picture_description() == "A: 9 из 9, B: 0 из 4" or None)
        commands = reader.wait("list", "Алгоритм")
        wait_for("the line «Наполни A» in the command list", lambda: reader.find("list item", "Наполни A", commands))

        reader.press(reader.wait("menu item", "Цель…"), opens_modal=True)
        goal_dialog = reader.wait("dialog", "Цель")
        ok = wait_for("the goal dialog's OK button",
                      lambda: reader.find("push button", "OK", goal_dialog) or reader.find("push button", "ОК", goal_dialog))
        reader.press(ok)
        status = reader.wait("status bar")
        wait_for("the goal in the status line",
                 lambda: any(t.startswith("Цель из задания: 6 л в любом сосуде · ходов: 1 · ") for t in reader.spoken(status)))

        reader.press(reader.wait("push button", "Наполни C"), opens_modal=True)
        box = wait_for("the message box", lambda: reader.find("alert") or reader.find("dialog", "Литрион"))
        check("Не могу" in reader.spoken(box), f"the message box reads {reader.spoken(box)}")
        reader.press(wait_for("the message box's OK button",
                              lambda: reader.find("push button", "OK", box) or reader.find("push button", "ОК", box)))
        wait_for("the message box to close", lambda: (reader.find("alert") or reader.find("dialog", "Литрион")) is None)
        check(app_process.poll() is None, "the trainer ended")
    finally:
        for process in reversed(helpers):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(5)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2

    def too_long(signum, frame):
        raise Failure(f"the whole run took over {WHOLE_RUN} s")
    signal.signal(signal.SIGALRM, too_long)
    signal.alarm(WHOLE_RUN)
    work = tempfile.mkdtemp(prefix="litrion-a11y-")
    try:
        run(os.path.abspath(sys.argv[1]), work)
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
        shutil.rmtree(work, ignore_errors=True)
    print("passed: button pressed by name, picture description, goal in the status line, message box read")
    return 0


if __name__ == "__main__":
    sys.exit(main())
