#!/usr/bin/env python3
"""The calculator as a process among others: saves under signals, size
limits and folders it may not write in, and standard output that cannot be
written. Each test runs the program in a fresh directory.

    process_test.py --prog build/qiro [-k NAME]
"""
import argparse
import glob
import os
import pwd
import random
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

PROG = None
NOBODY = 65534


def environment(home):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C", "HOME": home, "QIRO": home}
    env.update((k, v) for k, v in os.environ.items() if k.startswith(("ASAN_", "UBSAN_", "LSAN_")))
    return env


def program_name():
    return os.path.basename(PROG).encode()


class Sandbox(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="qiro-process-")
        self.addCleanup(shutil.rmtree, self.dir, True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, text):
        with open(self.path(name), "w") as f:
            f.write(text)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def run_prog(self, *args, prefix=(), preexec=None, **kw):
        return subprocess.run([*prefix, PROG, *args], cwd=self.dir, env=environment(self.dir),
                              capture_output=True, timeout=60, preexec_fn=preexec, **kw)

    def temp_files(self):
        return glob.glob(self.path(".qiro-save-*"))


# About 3 kB of strings, so that a save takes several writes' worth of time.
DEFINITIONS = "".join('S%d="%s"\n' % (i, "x" * 100) for i in range(25))


def size_limit(size):
    """A pre-exec step: a file size limit with SIGXFSZ at its default action,
    as a shell's ulimit -f leaves it."""
    def apply():
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
    return apply


class SaveTest(Sandbox):
    def test_a_size_limit_fails_the_save_and_the_run_goes_on(self):
        self.write("defs.cal", DEFINITIONS)
        p = self.run_prog("/L:defs.cal", "/W:big.cal", "2+2", preexec=size_limit(1000))
        self.assertEqual(p.returncode, 1, p)
        self.assertEqual(p.stdout, b"?Cannot write .CAL file: big.cal: File too large.\n    4\n")
        self.assertEqual(p.stderr, b"")
        self.assertEqual(self.temp_files(), [])
        self.assertFalse(os.path.exists(self.path("big.cal")))

    def test_a_signal_during_a_save_removes_the_temporary_file(self):
        # The file saves over and over; the signal lands at a random moment,
        # most often while a save is under way.
        self.write("defs.cal", DEFINITIONS)
        self.write("loop.cal", "/L:defs.cal\n" + "/W:s.cal\n" * 20000)
        self.assertEqual(self.run_prog("/L:defs.cal", "/W:whole.cal").returncode, 0)
        whole = self.read("whole.cal")
        rng = random.Random(15)
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT) * 4:
            with self.subTest(signal=sig.name):
                if os.path.exists(self.path("s.cal")):
                    os.unlink(self.path("s.cal"))
                p = subprocess.Popen([PROG, "/L:loop.cal"], cwd=self.dir, env=environment(self.dir),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                try:
                    deadline = time.time() + 30
                    while not os.path.exists(self.path("s.cal")) and time.time() < deadline:
                        time.sleep(0.001)
                    time.sleep(rng.uniform(0, 0.02))
                    p.send_signal(sig)
                    _, err = p.communicate(timeout=30)
                finally:
                    p.kill()
                    p.wait()
                self.assertEqual(p.returncode, -sig, "the program did not end by the signal")
                self.assertEqual(err, b"")
                self.assertEqual(self.temp_files(), [])
                self.assertEqual(self.read("s.cal"), whole)

    def as_ordinary_user(self):
        """What to put in front of the program to run it as a user who may not
        create files in the sandbox; None when that cannot be arranged."""
        if os.geteuid() != 0:
            os.chmod(self.dir, 0o555)
            self.addCleanup(os.chmod, self.dir, 0o755)
            return ()
        setpriv = shutil.which("setpriv")
        if not setpriv:
            return None
        prefix = (setpriv, "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups")
        os.chmod(self.dir, 0o755)
        if subprocess.run([*prefix, "true"], capture_output=True).returncode != 0:
            return None
        return prefix

    def test_a_writable_file_in_a_folder_without_room_for_a_temporary_file(self):
        self.write("defs.cal", DEFINITIONS)
        for name, mode in (("s.cal", 0o666), ("locked.cal", 0o444)):
            self.write(name, "OLD=1\n")
            os.chmod(self.path(name), mode)
        inode = os.stat(self.path("s.cal")).st_ino
        prefix = self.as_ordinary_user()
        if prefix is None:
            self.skipTest("cannot run the program as an ordinary user here")

        p = self.run_prog("X=5", "/W:s.cal", "X=0", "/L:s.cal", "X", prefix=prefix)
        self.assertTrue(p.stdout.startswith(b"    X=5  Written: s.cal  "), p)
        self.assertTrue(p.stdout.endswith(b"\n    X=5\n    5\n"), p)
        self.assertEqual(p.returncode, 0)
        self.assertIn(b"\nX=5\n", self.read("s.cal"))
        self.assertEqual(os.stat(self.path("s.cal")).st_ino, inode)

        # Written in place, the room for the new text is taken first: a save
        # that does not fit is reported and leaves the previous one whole.
        previous = self.read("s.cal")
        p = self.run_prog("/L:defs.cal", "/W:s.cal", "1", prefix=prefix, preexec=size_limit(1000))
        self.assertEqual(p.stdout, b"?Cannot write .CAL file: s.cal: File too large.\n    1\n", p)
        self.assertEqual(p.returncode, 1)
        self.assertEqual(self.read("s.cal"), previous)

        # A shorter save written in place leaves nothing of the longer one.
        p = self.run_prog("/L:defs.cal", "/W:s.cal", prefix=prefix)
        self.assertEqual(p.returncode, 0, p)
        p = self.run_prog("/W:s.cal", prefix=prefix)
        self.assertEqual(p.returncode, 0, p)
        self.assertEqual(self.read("s.cal"), self.run_prog("/V").stdout)

        # A file that may not be written either is not opened.
        p = self.run_prog("X=5", "/W:locked.cal", prefix=prefix)
        self.assertEqual(p.stdout, b"    X=5\n?Cannot open .CAL file: locked.cal: Permission denied.\n", p)
        self.assertEqual(self.read("locked.cal"), b"OLD=1\n")
        self.assertEqual(self.temp_files(), [])


    def folders_without_room(self, files):
        """The sandbox and, where there is one, a folder on tmpfs, which
        takes no range out of a file: each holds FILES (name: text, that
        anyone may write). Gives them and the prefix that runs the program
        as a user who may make no file in them; skips the test when that
        cannot be arranged."""
        folders = [self.dir]
        if os.path.isdir("/dev/shm"):
            folders.append(tempfile.mkdtemp(prefix="qiro-process-", dir="/dev/shm"))
            self.addCleanup(shutil.rmtree, folders[-1], True)
        for folder in folders:
            for name, text in files.items():
                with open(os.path.join(folder, name), "w") as f:
                    f.write(text)
                os.chmod(os.path.join(folder, name), 0o666)
        prefix = self.as_ordinary_user()
        if prefix is None:
            self.skipTest("cannot run the program as an ordinary user here")
        for folder in folders[1:]:
            os.chmod(folder, stat.S_IMODE(os.stat(self.dir).st_mode))
            self.addCleanup(os.chmod, folder, 0o755)
        return folders, prefix

    def test_an_in_place_save_grows_and_shrinks_the_file_to_the_new_text(self):
        folders, prefix = self.folders_without_room({
            "big.cal": "".join("V%d=1/3\n" % i for i in range(500)), "s.cal": "OLD=1\n"})
        for folder in folders:
            with self.subTest(folder=folder):
                target = os.path.join(folder, "s.cal")
                inode = os.stat(target).st_ino
                for args in (["/L:big.cal"], ["X=1"], ["/L:big.cal"]):
                    p = subprocess.run([*prefix, PROG, "/S:Q", *args, "/W:s.cal", "/V"], cwd=folder,
                                       env=environment(folder), capture_output=True, timeout=60)
                    self.assertEqual(p.returncode, 0, p)
                    with open(target, "rb") as f:
                        self.assertEqual(f.read(), p.stdout.split(b"  Written: s.cal  \n", 1)[1])
                    self.assertEqual(os.stat(target).st_ino, inode)

    def test_an_in_place_save_ended_by_a_signal_leaves_the_old_save_or_the_new_one(self):
        # The saves alternate between a text shorter than a page and one of
        # several pages; the names come in the same order, so that every
        # save of one kind is the same text.
        self.write("a.cal", "".join("V%d=1\n" % i for i in range(500)) + 'S="a"\n')
        self.write("b.cal", "".join("V%d=1/3\n" % i for i in range(500)) + 'S="b"\n')
        self.write("loop.cal", "/L:b.cal\n/W:s.cal\n/L:a.cal\n/W:s.cal\n" * 5000)
        listings = set()
        for name in ("a", "b"):
            self.assertEqual(self.run_prog("/S:Q", "/L:%s.cal" % name, "/S:E", "/W:%s.sav" % name).returncode, 0)
            listings.add(self.run_prog("/S:Q", "/L:%s.sav" % name, "/S:E", "/V").stdout)
        self.assertLess(len(self.read("a.sav")), 4096)
        self.assertGreater(len(self.read("b.sav")), 2 * 4096)
        shutil.copy(self.path("a.sav"), self.path("s.cal"))
        os.chmod(self.path("s.cal"), 0o666)
        prefix = self.as_ordinary_user()
        if prefix is None:
            self.skipTest("cannot run the program as an ordinary user here")
        rng = random.Random(27)
        for n, sig in enumerate((signal.SIGKILL, signal.SIGTERM) * 150):
            p = subprocess.Popen([*prefix, PROG, "/S:Q", "/L:loop.cal"], cwd=self.dir,
                                 env=environment(self.dir), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            try:
                if n % 4 < 2:
                    time.sleep(rng.uniform(0, 0.02))
                else:
                    # Or the moment a save has begun to change the file's size.
                    size = os.stat(self.path("s.cal")).st_size
                    deadline = time.time() + 5
                    while os.stat(self.path("s.cal")).st_size == size and time.time() < deadline:
                        pass
                p.send_signal(sig)
                _, err = p.communicate(timeout=30)
            finally:
                p.kill()
                p.wait()
            self.assertEqual((p.returncode, err), (-sig, b""))
            loaded = self.run_prog("/S:Q", "/L:s.cal", "/S:E", "/V")
            left = self.read("s.cal")
            self.assertIn(loaded.stdout, listings, "after %s, %d bytes: %r" % (sig.name, len(left), left[:200]))
            self.assertEqual(loaded.returncode, 0)
        self.assertEqual(self.temp_files(), [])


class SaveTargetTest(Sandbox):
    """What /W does with targets other than a file it may replace."""

    def ordinary_user(self):
        """The prefix that runs the program as a user without root (the
        sandbox stays writable); skips the test when that cannot be had."""
        if os.geteuid() != 0:
            return ()
        setpriv = shutil.which("setpriv")
        prefix = (setpriv, "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups")
        if not setpriv or subprocess.run([*prefix, "true"], capture_output=True).returncode != 0:
            self.skipTest("cannot run the program as an ordinary user here")
        os.chmod(self.dir, 0o777)
        return prefix

    def test_a_file_the_user_may_not_write_is_refused(self):
        prefix = self.ordinary_user()
        self.write("locked.cal", "OLD=1\n")
        os.chmod(self.path("locked.cal"), 0o444)
        p = self.run_prog("X=5", "/W:locked.cal", prefix=prefix)
        self.assertEqual(p.stdout, b"    X=5\n?Cannot open .CAL file: locked.cal: Permission denied.\n")
        self.assertEqual(p.returncode, 1)
        self.assertEqual(self.read("locked.cal"), b"OLD=1\n")
        self.assertEqual(self.temp_files(), [])

    def test_a_home_the_user_may_not_write_in_is_reported_with_the_reason(self):
        prefix = self.ordinary_user()
        os.chmod(self.dir, 0o555)
        self.addCleanup(os.chmod, self.dir, 0o755)
        p = self.run_prog("/W", "1", prefix=prefix)
        self.assertEqual(p.stdout, b"?Cannot open .CAL file: #qirosav.cal: Permission denied.\n    1\n")
        self.assertEqual(p.returncode, 1)

    def test_a_pipe_is_written_where_it_is_and_one_without_reader_is_reported_at_once(self):
        os.mkfifo(self.path("pipe"))
        p = self.run_prog("/W:pipe", "1")
        self.assertEqual(p.stdout, b"?Cannot open .CAL file: pipe: No such device or address.\n    1\n")
        self.assertEqual(p.returncode, 1)

        # The listing fits in the pipe's buffer, so it is read after the run.
        listing = self.run_prog("/V").stdout
        reader = os.open(self.path("pipe"), os.O_RDONLY | os.O_NONBLOCK)
        try:
            p = self.run_prog("/W:pipe")
            got = b""
            while chunk := os.read(reader, 65536):
                got += chunk
        finally:
            os.close(reader)
        self.assertEqual(p.stdout, b"  Written: pipe  \n")
        self.assertEqual(got, listing)
        self.assertTrue(stat.S_ISFIFO(os.stat(self.path("pipe")).st_mode))
        self.assertEqual(self.temp_files(), [])

    def test_a_save_removes_the_temporary_files_of_programs_that_ended(self):
        ended = subprocess.Popen(["true"])
        ended.wait()
        names = {
            "dead": ".qiro-save-%d-a1B2c3" % ended.pid,
            "alive": ".qiro-save-%d-a1B2c3" % os.getpid(),
            "no pid": ".qiro-save-a1B2c3",
        }
        for name in names.values():
            self.write(name, "part of a save\n")
        p = self.run_prog("/W:s.cal")
        self.assertEqual(p.returncode, 0, p)
        self.assertEqual(sorted(os.path.basename(f) for f in self.temp_files()),
                         sorted([names["alive"], names["no pid"]]))
        for name in ("alive", "no pid"):
            os.unlink(self.path(names[name]))

        # SIGKILL leaves the program no time to remove its own.
        self.write("defs.cal", DEFINITIONS)
        self.write("loop.cal", "/L:defs.cal\n" + "/W:s.cal\n" * 20000)
        left = 0
        for _ in range(10):
            p = subprocess.Popen([PROG, "/L:loop.cal"], cwd=self.dir, env=environment(self.dir),
                                 stdout=subprocess.DEVNULL)
            time.sleep(0.05)
            p.kill()
            p.wait()
            left += len(self.temp_files())
        self.assertEqual(self.run_prog("/W:s.cal").returncode, 0)
        self.assertEqual(self.temp_files(), [], "of %d left by the kills" % left)

    def test_a_help_directory_that_is_dev_zero_is_reported_once(self):
        os.symlink("/dev/zero", self.path("calibdir.cal"))
        p = self.run_prog("/H:x")
        self.assertEqual(p.stdout, b"?*calibdir.cal line 1: not a text file.\n%Help not available on \"x\"\n")
        self.assertEqual(p.returncode, 1)


class LostOutputTest(Sandbox):
    def expect_lost(self, p, reason):
        self.assertEqual(p.stderr, program_name() + b": cannot write standard output: " + reason + b"\n")
        self.assertNotEqual(p.returncode, 0)
        self.assertGreater(p.returncode, 0, "ended by a signal")

    def test_a_full_device_is_reported(self):
        for args in (["2+2"], ["/V"], ["1", "/V", "2"], ["PRIMES(0,2147483647)"]):
            with self.subTest(args=args), open("/dev/full", "wb") as full:
                p = subprocess.run([PROG, *args], cwd=self.dir, env=environment(self.dir), stdout=full,
                                   stderr=subprocess.PIPE, timeout=60)
                self.expect_lost(p, b"No space left on device")

    def test_a_closed_pipe_is_reported_when_sigpipe_is_ignored(self):
        r, w = os.pipe()
        os.close(r)
        try:
            p = subprocess.run([PROG, "2+2"], cwd=self.dir, env=environment(self.dir), stdout=w,
                               stderr=subprocess.PIPE, timeout=60,
                               preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN))
        finally:
            os.close(w)
        self.expect_lost(p, b"Broken pipe")

    def test_a_reader_that_stops_early_is_no_error(self):
        # With SIGPIPE at its default action, the early close of | head
        # ends the program quietly, as it ends any filter.
        p = subprocess.run("'%s' /V 'PRIMES(0,2147483647)' | head -c 10" % PROG, shell=True,
                           cwd=self.dir, env=environment(self.dir), capture_output=True, timeout=60)
        self.assertEqual(len(p.stdout), 10)
        self.assertEqual(p.stderr, b"")


class BinaryInputTest(Sandbox):
    def test_an_endless_binary_input_ends_the_session_with_one_report(self):
        report = b"Qiro>\n?standard input line 1: not a text file.\n"
        with open("/dev/zero", "rb") as zero:
            p = self.run_prog("/C", stdin=zero)
        self.assertEqual((p.stdout, p.stderr, p.returncode), (report, b"", 1))
        # The writer of a pipe is left to end by its own SIGPIPE.
        feed = subprocess.Popen(["cat", "/dev/zero"], stdout=subprocess.PIPE)
        try:
            p = self.run_prog("/C", stdin=feed.stdout)
        finally:
            feed.stdout.close()
            feed.kill()
            feed.wait()
        self.assertEqual((p.stdout, p.stderr, p.returncode), (report, b"", 1))


class EnvironmentTest(Sandbox):
    def test_without_home_the_password_database_names_the_home_directory(self):
        try:
            home = pwd.getpwuid(os.getuid()).pw_dir
        except KeyError:
            home = ""
        if not home:
            self.skipTest("the password database gives this user no home directory")
        env = environment(self.dir)
        del env["HOME"]
        p = subprocess.run([PROG, "/D:2/L:#none.cal"], cwd=self.dir, env=env, capture_output=True, timeout=60)
        self.assertIn(b"home==>" + (home.rstrip("/") + "/").encode() + b"\n", p.stdout)


class VersionTest(Sandbox):
    def test_version_names_the_program_and_its_numbers(self):
        p = self.run_prog("--version")
        kind = {b"qiro": b"software", b"qiro87": b"hardware"}[program_name()]
        self.assertRegex(p.stdout, rb"\A%s \d+(\.\d+)+, %s floating point \(QIRO V4\.0 beta  Buffer=4kb\)\n\Z"
                         % (program_name(), kind))
        self.assertEqual((p.returncode, p.stderr), (0, b""))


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
