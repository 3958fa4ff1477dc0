#!/usr/bin/env python3
"""The calculator at a real terminal: each test starts the program under a
pseudo-terminal, types keys and waits for what the terminal shows.

    pty_test.py --prog build/qiro [-k NAME]
"""
import argparse
import fcntl
import json
import os
import pty
import re
import resource
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time
import unittest

PROG = None
UP = "\x1b[A"
LEFT = "\x1b[D"
DELETE = "\x1b[3~"


def modes_of(attrs, found):
    return {"found": attrs == found, "echo": bool(attrs[3] & termios.ECHO),
            "icanon": bool(attrs[3] & termios.ICANON)}


def job_shell(argv, env, report):
    """Runs in the pty's session leader, as a job-control shell would: the
    program in a process group of its own, in the foreground. Each change of
    its state goes to report as a line of JSON with the terminal's modes at
    that moment; while the program is stopped the terminal gets the modes it
    had at the start back, as a shell puts its own in place."""
    def say(**event):
        os.write(report, (json.dumps(event) + "\n").encode())

    found = termios.tcgetattr(0)
    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    pid = os.fork()
    if pid == 0:
        os.setpgid(0, 0)
        os.tcsetpgrp(0, os.getpid())
        for sig in (signal.SIGTTOU, signal.SIGTSTP, signal.SIGINT, signal.SIGQUIT, signal.SIGHUP,
                    signal.SIGTERM):
            signal.signal(sig, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # SIGQUIT leaves no core behind
        os.close(report)
        os.execve(argv[0], argv, env)
    try:
        os.setpgid(pid, pid)
        os.tcsetpgrp(0, pid)
    except OSError:
        pass  # the program got there first
    say(event="started", pid=pid)
    while True:
        _, status = os.waitpid(pid, os.WUNTRACED | os.WCONTINUED)
        modes = modes_of(termios.tcgetattr(0), found)
        if os.WIFSTOPPED(status):
            termios.tcsetattr(0, termios.TCSANOW, found)  # before anyone may continue the program
            say(event="stopped", signal=os.WSTOPSIG(status), **modes)
        elif os.WIFCONTINUED(status):
            say(event="continued")
        else:
            killed = os.WTERMSIG(status) if os.WIFSIGNALED(status) else None
            code = os.WEXITSTATUS(status) if os.WIFEXITED(status) else None
            say(event="ended", killed=killed, code=code, **modes)
            return


class Session:
    """One run of the program under a pty, in a fresh directory; with job,
    as a job of job_shell, which tells its stops and its end."""

    def __init__(self, args, home, files=None, size=None, job=False):
        self.home = home
        for name, text in (files or {}).items():
            path = os.path.join(home, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C",
               "HOME": home, "QIRO": os.path.join(home, "sys"), "TERM": "xterm",
               "INPUTRC": "/dev/null"}
        for k, v in os.environ.items():
            if k.startswith(("ASAN_", "UBSAN_", "LSAN_")):
                env[k] = v
        self.events = b""
        self.job_ended = False
        if job:
            self.report, report = os.pipe()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            if size:  # rows and columns of the window
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", size[0], size[1], 0, 0))
            os.chdir(home)
            if not job:
                os.execve(PROG, [PROG] + args, env)
            try:
                os.close(self.report)
                job_shell([PROG] + args, env, report)
            finally:
                os._exit(0)
        self.seen = b""
        self.status = None
        if job:
            os.close(report)
            self.job = self.event("started")["pid"]

    def event(self, kind, timeout=10.0):
        """The next state change job_shell reports, which must be of this kind."""
        deadline = time.time() + timeout
        while b"\n" not in self.events:
            # The screen is read meanwhile, so that the program never waits
            # for the terminal to take its output.
            r, _, _ = select.select([self.report, self.fd], [], [], max(0.0, deadline - time.time()))
            if not r:
                raise AssertionError("no %s event; screen so far: %r" % (kind, self.seen))
            if self.fd in r:
                try:
                    self.seen += os.read(self.fd, 4096)
                except OSError:
                    pass
            if self.report in r:
                chunk = os.read(self.report, 4096)
                if not chunk:
                    raise AssertionError("the job shell ended before a %s event" % kind)
                self.events += chunk
        line, self.events = self.events.split(b"\n", 1)
        event = json.loads(line)
        self.job_ended = event["event"] == "ended"
        if event["event"] != kind:
            raise AssertionError("expected a %s event, got %r; screen: %r" % (kind, event, self.seen))
        return event

    def send(self, text):
        os.write(self.fd, text.encode("latin-1"))

    def read_until(self, pattern, timeout=10.0):
        """Waits until the output seen since the last match contains pattern
        (a regular expression over the text with control characters kept)."""
        deadline = time.time() + timeout
        rx = re.compile(pattern.encode("latin-1"))
        while True:
            m = rx.search(self.seen)
            if m:
                before = self.seen[: m.end()]
                self.seen = self.seen[m.end():]
                return before.decode("latin-1")
            left = deadline - time.time()
            if left <= 0:
                raise AssertionError("timed out waiting for %r; screen so far: %r" % (pattern, self.seen))
            r, _, _ = select.select([self.fd], [], [], left)
            if r:
                try:
                    chunk = os.read(self.fd, 4096)
                except OSError:
                    chunk = b""
                if not chunk:
                    raise AssertionError("program ended while waiting for %r; output: %r" % (pattern, self.seen))
                self.seen += chunk

    def wait(self, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                r, _, _ = select.select([self.fd], [], [], 0.05)
                if r:
                    self.seen += os.read(self.fd, 4096)
            except OSError:
                pass
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = status
                self.drain()
                return status
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        raise AssertionError("program did not end; output: %r" % self.seen)

    def drain(self):
        """Reads what the program wrote before it ended and this side had not
        read yet: its last words can come between a read and the wait."""
        while True:
            try:
                r, _, _ = select.select([self.fd], [], [], 0.05)
                if not r:
                    return
                chunk = os.read(self.fd, 4096)
            except OSError:
                return
            if not chunk:
                return
            self.seen += chunk

    def close(self):
        if hasattr(self, "job") and not self.job_ended:
            try:
                os.kill(self.job, signal.SIGKILL)
            except OSError:
                pass
            os.close(self.report)
        if self.status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except OSError:
                pass
        os.close(self.fd)


def feed_empty_lines(path, stop):
    """Keeps the named pipe full of empty lines until stop is set. The pipe
    is held open for reading and writing, so that it always has a writer: a
    reader that opens it after another has gone never meets its end."""
    fd = os.open(path, os.O_RDWR | os.O_NONBLOCK)
    try:
        while not stop.is_set():
            try:
                os.write(fd, b"\n" * 4096)
            except BlockingIOError:  # full: wait for a reader to take some
                time.sleep(0.01)
    finally:
        os.close(fd)


class PtyCase(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        os.makedirs(os.path.join(self.dir.name, "sys"))
        self.sessions = []

    def tearDown(self):
        for s in self.sessions:
            s.close()
        self.dir.cleanup()

    def start(self, *args, files=None, size=None, job=False):
        s = Session(list(args), self.dir.name, files, size, job)
        self.sessions.append(s)
        return s

    def ends_normally(self, s):
        status = s.wait()
        self.assertTrue(os.WIFEXITED(status), "ended by a signal: %r" % s.seen)
        return os.WEXITSTATUS(status)


class TerminalTest(PtyCase):
    def test_prompt_and_result(self):
        s = self.start("/C")
        s.read_until("Qiro>")
        s.send("2+3\r")
        s.read_until("    5\r\n")
        s.read_until("Qiro>")
        s.send("/Q\r")
        self.assertEqual(self.ends_normally(s), 0)

    def test_prompt_comes_from_calprompt(self):
        s = self.start("/C", 'CalPrompt="calc: "')
        s.read_until("calc: ")
        s.send("/Q\r")
        self.ends_normally(s)

    def test_editing_with_cursor_keys(self):
        s = self.start("/C")
        s.read_until("Qiro>")
        s.send("2*4" + LEFT + LEFT + "1\r")  # becomes 21*4
        s.read_until("    84")
        s.read_until("Qiro>")
        s.send("/Q\r")
        self.ends_normally(s)

    def test_up_arrow_recalls_the_previous_line(self):
        s = self.start("/C")
        s.read_until("Qiro>")
        s.send("A=6*7\r")
        s.read_until("    A=42")
        s.read_until("Qiro>")
        s.send(UP + "\r")
        s.read_until("    A=42")
        s.read_until("Qiro>")
        s.send("/Q\r")
        self.ends_normally(s)

    def test_history_is_kept_across_runs(self):
        s = self.start("/C")
        s.read_until("Qiro>")
        s.send("111+222\r")
        s.read_until("    333")
        s.read_until("Qiro>")
        s.send("/Q\r")
        self.ends_normally(s)
        self.assertTrue(os.path.exists(os.path.join(self.dir.name, ".qiro_history")))
        s = self.start("/C")
        s.read_until("Qiro>")
        s.send(UP + UP + "\r")  # /Q, then 111+222
        s.read_until("    333")
        s.read_until("Qiro>")
        s.send("/Q\r")
        self.ends_normally(s)

    def test_a_history_file_that_cannot_be_written_is_reported_once_at_the_end(self):
        # Only a regular file is opened: a named pipe would hold the prompt
        # and the end of the run until someone opened its other end.
        path = os.path.join(self.dir.name, ".qiro_history")
        for kind, make, reason in (("directory", os.mkdir, "Is a directory"),
                                   ("named pipe", os.mkfifo, "Not a regular file"),
                                   ("device", lambda p: os.symlink("/dev/zero", p), "Not a regular file")):
            with self.subTest(kind=kind):
                make(path)
                try:
                    s = self.start("/C")
                    for line in ("1+1", "2+2"):
                        s.read_until("Qiro>")
                        s.send(line + "\r")
                    s.read_until("    4\r\n")
                    s.read_until("Qiro>")
                    self.assertNotIn(b"history", s.seen)
                    s.send("/Q\r")
                    self.assertEqual(self.ends_normally(s), 0)
                    message = "?Cannot write history file %s: %s\r\n" % (path, reason)
                    self.assertEqual(s.seen.decode("latin-1").count(message), 1, s.seen)
                    self.assertTrue(s.seen.endswith(message.encode("latin-1")), s.seen)
                finally:
                    (os.rmdir if os.path.isdir(path) and not os.path.islink(path) else os.unlink)(path)

    def test_ctrl_d_ends_the_program(self):
        s = self.start("/C", "X=1")
        s.read_until("Qiro>")
        s.send("\x04")
        self.assertEqual(self.ends_normally(s), 0)

    def test_ctrl_c_abandons_the_line_being_typed(self):
        s = self.start("/C")
        s.read_until("Qiro>")
        s.send("99")
        s.read_until("99")
        s.send("\x03")
        s.read_until("Qiro>")
        s.send("1+1\r")
        out = s.read_until("    2\r\n")
        self.assertNotIn("991", out)
        s.read_until("Qiro>")
        s.send("/Q\r")
        self.ends_normally(s)

    def test_ctrl_c_stops_endless_files(self):
        # A pipe that gives one empty line after another: no statement of it
        # ever runs, so the readers themselves must notice the interrupt.
        fifo = os.path.join(self.dir.name, "endless")
        os.mkfifo(fifo)
        stop = threading.Event()
        self.addCleanup(stop.set)
        threading.Thread(target=feed_empty_lines, args=(fifo, stop), daemon=True).start()
        s = self.start("/C", "X=5")
        s.read_until("Qiro>")
        for command in ("/L:endless", "/H:x@endless"):
            s.send(command + "\r")
            time.sleep(0.3)
            s.send("\x03")
            out = s.read_until(r"\?Interrupted\.")
            self.assertNotIn("Help not available", out)
            s.read_until("Qiro>")
        s.send("X\r")
        s.read_until("    5\r\n")
        s.read_until("Qiro>")
        s.send("/Q\r")
        self.ends_normally(s)

    def test_ctrl_c_stops_a_long_listing_and_keeps_the_variables(self):
        s = self.start("/C")
        s.read_until("Qiro>")
        s.send("A=41 PRIMES(0,2147483647)\r")
        s.read_until(r"          29")  # the listing is under way
        s.send("\x03")
        s.read_until(r"\?Interrupted\.\r\n")
        s.read_until("Qiro>")
        s.send("A+1\r")
        s.read_until("    42\r\n")
        s.read_until("Qiro>")
        s.send("/Q\r")
        self.assertEqual(self.ends_normally(s), 1)

    def test_ctrl_c_stops_a_macro_loop(self):
        # Nine levels of eightfold calls: over a hundred million expansions.
        chain = ["A0='1'"] + ["A%d='%s'" % (k, "+".join(["A%d" % (k - 1)] * 8)) for k in range(1, 10)]
        s = self.start("/C", *chain)
        s.read_until("Qiro>")
        s.send("X=A9\r")
        time.sleep(0.5)
        s.send("\x03")
        s.read_until(r"\?Interrupted\.\r\n")
        s.read_until("Qiro>")
        s.send("A1\r")
        s.read_until("    8\r\n")
        s.send("/Q\r")
        self.ends_normally(s)

    def test_primes_shows_its_progress_line_at_a_terminal(self):
        s = self.start("PRIMES(0,10)")
        out = s.read_until(r"5 primes between 0 and 10\.")
        self.assertTrue(out.startswith(
            "Initializing\rworking     ....\r" + " " * 32 + "\r  01  02  03  05  07\r\n"), out)
        self.assertEqual(self.ends_normally(s), 0)

    def test_the_progress_line_starts_below_a_result(self):
        s = self.start("2+2", "PRIMES(1,10)", "3+3")
        out = s.read_until(r"    5    6\r\n")
        self.assertTrue(out.startswith(
            "    4\r\nInitializing\rworking     ....\r" + " " * 32 + "\r  01  02  03  05  07\r\n"), out)
        self.assertEqual(self.ends_normally(s), 0)

    def test_ctrl_c_outside_continuous_mode_ends_the_program(self):
        # Also when /NC ended continuous mode earlier in the same line.
        for args, typed in ((("PRIMES(0,2147483647)",), None), (("/C",), "/NC PRIMES(0,2147483647)\r")):
            with self.subTest(args=args, typed=typed):
                s = self.start(*args)
                if typed:
                    s.read_until("Qiro>")
                    s.send(typed)
                s.read_until(r"          29")
                s.send("\x03")
                status = s.wait()
                self.assertTrue(os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGINT)

    def test_a_typed_line_longer_than_156_characters_is_refused(self):
        # The line editor takes any length; nothing of a longer line runs,
        # and Up brings it back whole to be shortened.
        s = self.start("/C")
        s.read_until("Qiro>")
        s.send("1" * 150 + "+" + "2" * 20 + "\r")
        out = s.read_until(r"\?Line longer than 156 characters, ignored\.\r\n")
        self.assertNotIn("e+149", out)
        s.read_until("Qiro>")
        s.send("X=" + "7" * 154 + "\r")  # 156 characters run
        s.read_until(r"    X=7\.777777777778e\+153\r\n")
        s.read_until("Qiro>")
        s.send(UP + UP + "\b" * 21 + "\r")  # the long line, shortened to its ones
        s.read_until(r"    1\.111111111111e\+149\r\n")
        s.read_until("Qiro>")
        s.send("/Q\r")
        self.assertEqual(self.ends_normally(s), 1)


class CompletionTest(PtyCase):
    """Tab at the prompt completes names, switches and help topics."""

    FILES = {
        "sys/calibdir.cal": "*calhelp0.cal\n",
        "sys/calhelp0.cal": ";HelpStart:FACTOR,FACTORIAL,FACTORS\nfactor help\n;HelpEnd\n"
        ";HelpStart:Pager,/W\npager help\n;HelpEnd\n",
    }

    def session(self, *args):
        s = self.start("/C", *args, files=self.FILES)
        s.read_until("Qiro>")
        return s

    def answer(self, s, keys, expected):
        s.send(keys)
        s.read_until(re.escape(expected))
        s.read_until("Qiro>")

    def finish(self, s):
        s.send("/Q\r")
        self.ends_normally(s)

    def test_function_names_complete_in_upper_case_with_their_parenthesis(self):
        s = self.session()
        for typed in ("SQ", "sq", "sQr"):
            s.send(typed + "\t")
            s.read_until(r"SQRT\(")
            self.answer(s, "16)\r", "    4\r\n")
        s.send("ex\t")  # EXP, EXP10 and EXP2: completed as far as they agree
        s.read_until("EXP")
        self.answer(s, "(0)\r", "    1\r\n")
        s.send("EXP1\t")  # a suffixed form
        s.read_until(r"EXP10\(")
        self.answer(s, "2)\r", "    100\r\n")
        self.finish(s)

    def test_two_tabs_list_the_candidates(self):
        s = self.session()
        s.send("COM\t")
        s.read_until(r"COMB\(")
        s.send("\x15")  # Ctrl-U: an empty line again
        s.send("co\t\t")  # the word stays as typed when there is nothing to add
        listing = s.read_until(r"Qiro>co")
        for name in ("COS(", "COSH2(", "COT3(", "COMB("):
            self.assertIn(name, listing)
        self.assertNotIn("ACOS(", listing)
        s.send("\x15/n\t\t")
        listing = s.read_until(r"Qiro>/n")
        for form in ("NB", "NC", "ND", "NE", "NR"):
            self.assertIn(form, listing)
        s.send("\x15\r")
        s.read_until("Qiro>")
        self.finish(s)

    def test_variables_strings_and_macros_of_the_store(self):
        s = self.session("Width=3", 'Greeting="hi"', "KM(@1)='@1*2'", "Twice='2*Width'")
        self.answer(s, "wi\t*2\r", "    6\r\n")
        self.answer(s, "km\t5)\r", "    10\r\n")  # a macro with parameters gets its parenthesis
        self.answer(s, "Tw\t+1\r", "    7\r\n")
        s.send("Gr\t")
        s.read_until("Greeting")
        self.answer(s, "\x15\r", "Qiro>")
        # A variable made at the prompt can be completed on the next line.
        self.answer(s, "Zebra=9\r", "    Zebra=9")
        self.answer(s, "Ze\t+1\r", "    10\r\n")
        self.finish(s)

    def test_switches_and_help_topics(self):
        s = self.session()
        # The echo rewrites only the completed part, so the results tell.
        self.answer(s, "/o\t16 255\r", "    #FF\r\n")
        self.answer(s, "/s:\ti 255\r", "    255\r\n")  # /S: has more forms: /S:I
        s.send("/H:fac\t")
        s.read_until("FACTOR")
        self.answer(s, "\r", "factor help")
        s.send("/H:FACTOR,pa\t\r")
        out = s.read_until("pager help")
        self.assertIn("factor help", out)
        s.read_until("Qiro>")
        self.answer(s, "/H:/\t\r", "pager help")  # a topic that holds the slash of a switch
        self.finish(s)

    def test_a_tab_never_goes_into_the_line(self):
        s = self.session()
        # Nothing to complete: a number, a string, a word without candidates.
        self.answer(s, "1+2\t\r", "    3\r\n")
        self.answer(s, '"a\tb"\r', "ab")
        self.answer(s, "1+QQQ\t\r", "?")
        # Meta-Tab (Escape, then Tab) inserts no tab either.
        self.answer(s, "1\x1b\t+1\r", "    2\r\n")
        self.finish(s)


class PagerTest(PtyCase):
    """The help viewer's pager at a terminal, with a help file of our own."""

    FILES = {
        "sys/calibdir.cal": "*calhelp0.cal\n",
        "sys/calhelp0.cal": ";HelpStart:TOPICA\n"
        + "".join("a line %02d\n" % i for i in range(1, 31))
        + ";HelpEnd\n;HelpStart:TOPICB\n"
        + "".join("b line %02d\n" % i for i in range(1, 11))
        + ";HelpEnd\n",
    }

    def quiet_for(self, s, seconds=0.4):
        """Nothing more arrives: the pager is waiting for a key."""
        time.sleep(seconds)
        r, _, _ = select.select([s.fd], [], [], 0)
        extra = os.read(s.fd, 4096) if r else b""
        self.assertFalse(re.search(rb"line", extra), "pager did not wait: %r" % extra)
        s.seen += extra

    def test_pager_keys(self):
        s = self.start("/M:5", "/H:TOPICA,TOPICB", files=self.FILES)
        s.read_until("a line 05")
        self.quiet_for(s)
        s.send(" ")  # a whole screen more
        s.read_until("a line 10")
        self.quiet_for(s)
        s.send("\r")  # exactly one line more
        s.read_until("a line 11")
        self.quiet_for(s)
        s.send(DELETE)  # the rest of this section is dropped
        # The next section starts from a count of 0, so it shows one line
        # more than a page before it waits.
        out = s.read_until("b line 06")
        self.assertNotIn("a line 12", out)
        self.quiet_for(s)
        s.send("q")  # leave the viewer; the program ends
        self.assertEqual(self.ends_normally(s), 0)
        self.assertNotIn(b"b line 07", s.seen)

    def test_a_screenful_is_the_window_less_one_line(self):
        files = {
            "sys/calibdir.cal": "*calhelp0.cal\n",
            "sys/calhelp0.cal": ";HelpStart:LONG\n" + "".join("line %03d\n" % i for i in range(1, 101)) + ";HelpEnd\n",
        }
        # A window that does not give its height keeps the page of 23 lines.
        for size, page in (((40, 80), 39), ((15, 100), 14), (None, 23)):
            s = self.start("/H:LONG", files=files, size=size)
            s.read_until("line %03d" % page)
            self.quiet_for(s)
            self.assertNotIn(b"line %03d" % (page + 1), s.seen)
            s.send(" ")
            s.read_until("line %03d" % (2 * page))
            self.quiet_for(s)
            s.send("q")
            self.ends_normally(s)
        # /M still sets the page, whatever the window.
        s = self.start("/M:7", "/H:LONG", files=files, size=(40, 80))
        s.read_until("line 007")
        self.quiet_for(s)
        s.send("q")
        self.ends_normally(s)

    def test_unknown_key_rings_the_bell_and_waits(self):
        s = self.start("/M:5", "/H:TOPICA", files=self.FILES)
        s.read_until("a line 05")
        s.send("z")
        s.read_until("\a")
        self.quiet_for(s)
        s.send("x")
        self.ends_normally(s)


class JobControlTest(PtyCase):
    """Stops, continues and fatal signals, with the program as a job."""

    FILES = PagerTest.FILES

    def test_a_stop_at_the_prompt_and_the_continue(self):
        # A stop by Ctrl-Z or SIGTSTP puts the terminal back as found; a
        # SIGSTOP cannot, but the shell does, and the continue must bring
        # the line editor's modes back all the same.
        for stop in ("\x1a", signal.SIGTSTP, signal.SIGSTOP):
            with self.subTest(stop=stop):
                s = self.start("/C", job=True)
                s.read_until("Qiro>")
                s.send("2*4")
                s.read_until(r"2\*4")
                if stop == "\x1a":
                    s.send(stop)
                else:
                    os.kill(s.job, stop)
                stopped = s.event("stopped")
                self.assertEqual(stopped["signal"], signal.SIGSTOP if stop == signal.SIGSTOP else signal.SIGTSTP)
                if stop != signal.SIGSTOP:
                    self.assertTrue(stopped["found"], stopped)
                os.kill(s.job, signal.SIGCONT)
                s.event("continued")
                s.read_until(r"\rQiro>2\*4")  # the prompt and the line drawn afresh
                # Editing, history and Tab work as before the stop, and
                # nothing typed is echoed by the terminal itself.
                s.send(LEFT + LEFT + "1\r")
                out = s.read_until("    84\r\n")
                s.read_until("Qiro>")
                s.send(UP + "\r")
                out += s.read_until("    84\r\n")
                s.read_until("Qiro>")
                s.send("SQ\t16)\r")
                out += s.read_until("    4\r\n")
                self.assertNotIn("^[", out)
                self.assertNotIn("2*412*4", out)
                s.read_until("Qiro>")
                s.send("/Q\r")
                ended = s.event("ended")
                self.assertEqual((ended["code"], ended["found"]), (0, True), ended)

    def test_a_stop_in_the_pager(self):
        s = self.start("/M:5", "/H:TOPICA", files=self.FILES, job=True)
        s.read_until("a line 05")
        s.send("\x1a")
        self.assertTrue(s.event("stopped")["found"])
        os.kill(s.job, signal.SIGCONT)
        s.event("continued")
        s.send(" ")  # one key, without Enter: the pager's own modes are back
        s.read_until("a line 10")
        s.send("q")
        ended = s.event("ended")
        self.assertEqual((ended["code"], ended["found"]), (0, True), ended)

    def test_fatal_signals_leave_the_terminal_as_found(self):
        # Ctrl-C outside continuous mode ends the program too.
        cases = [(("/C",), "Qiro>", sig) for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT)]
        cases += [(("/M:5", "/H:TOPICA"), "a line 05", sig)
                  for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGINT)]
        for args, waiting, sig in cases:
            with self.subTest(args=args, signal=sig.name):
                s = self.start(*args, files=self.FILES, job=True)
                s.read_until(waiting)
                if args[0] == "/C":
                    s.send("12")  # a line half typed
                    s.read_until("12")
                else:
                    time.sleep(0.2)  # the pager's modes are set just before it waits
                os.kill(s.job, sig)
                ended = s.event("ended")
                self.assertEqual(ended["killed"], sig, ended)
                self.assertTrue(ended["found"] and ended["echo"] and ended["icanon"], ended)


class PipeTest(unittest.TestCase):
    def test_a_reader_that_stops_early_ends_the_listing_quietly(self):
        # head reads three lines and leaves; the calculator must end at once,
        # with nothing on standard error.
        start = time.time()
        with tempfile.TemporaryDirectory() as d:
            env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": d, "QIRO": d}
            p = subprocess.run("'%s' 'PRIMES(0,2147483647)' | head -3" % PROG, shell=True, env=env,
                               capture_output=True, timeout=60)
        self.assertEqual(p.stdout.count(b"\n"), 3)
        self.assertEqual(p.stderr, b"")
        self.assertLess(time.time() - start, 20)


def main():
    global PROG
    ap = argparse.ArgumentParser()
    ap.add_argument("--prog", required=True)
    ap.add_argument("-k", default=None)
    args, rest = ap.parse_known_args()
    PROG = os.path.abspath(args.prog)
    argv = [sys.argv[0]] + rest
    if args.k:
        argv += ["-k", args.k]
    unittest.main(argv=argv, verbosity=1)


if __name__ == "__main__":
    main()
