#!/usr/bin/env python3
"""Two copies of scripts/play, each in its own home folder, as a player runs them to play
himself: the second joins the stand-in and room server the first started, every server start
keeps its own log, and the servers stop when the last copy using them quits, also when a copy
was interrupted or killed.

Usage: play_sharing_test.py PLAY_SCRIPT STANDIN_PROGRAM ROOM_SERVER_PROGRAM
"""
import os
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

PLAY = STANDIN = ROOM_SERVER = ""

# Stands in for the game window: notes the settings the script gave it, then waits until the
# test lets it quit.
FAKE_GAME = """#!/bin/sh
env | grep '^VELDOR_' > "$HOME/game.env.part"
mv "$HOME/game.env.part" "$HOME/game.env"
n=0
while [ ! -e "$HOME/quit" ] && [ $n -lt 900 ]; do sleep 0.1; n=$((n + 1)); done
"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def answers(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=1):
            return True
    except OSError:
        return False


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def wait_until(check, what, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if check():
            return
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


class PlaySharing(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory(prefix="veldor-play-")
        self.root = Path(self._tmp.name)
        # A build folder holding the real servers, so the script finds them where it builds them.
        self.build = self.root / "build"
        for program, folder in ((STANDIN, "standin"), (ROOM_SERVER, "room_server")):
            (self.build / "src" / folder).mkdir(parents=True)
            (self.build / "src" / folder / Path(program).name).symlink_to(program)
        self.game = self.root / "fake_game"
        self.game.write_text(FAKE_GAME)
        self.game.chmod(0o755)
        self.game_port, self.auth_port, self.room_port = free_port(), free_port(), free_port()
        self.plays = []
        self.server_pids = set()

    def tearDown(self):
        for play in self.plays:
            if play.poll() is None:
                os.killpg(play.pid, signal.SIGKILL)
                play.wait()
        for pid in self.server_pids | set(self.recorded_pids()):
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        self._tmp.cleanup()

    def state(self):
        return self.build / "play"

    def recorded_pids(self):
        return [int(p.read_text()) for p in self.state().glob("*/pid")]

    def logs(self, kind):
        return sorted((self.state() / "logs").glob(f"{kind}.*.log"))

    def start(self, name):
        home = self.root / name
        home.mkdir()
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("VELDOR_") and not k.startswith("XDG_")}
        env.update(HOME=str(home), VELDOR_PLAY_NO_BUILD="1", VELDOR_PLAY_GAME=str(self.game),
                   VELDOR_STANDIN_GAME_PORT=str(self.game_port),
                   VELDOR_STANDIN_AUTH_PORT=str(self.auth_port),
                   VELDOR_ROOM_PORT=str(self.room_port))
        log = open(self.root / f"{name}.stderr", "w")
        # Its own session, as a copy in its own terminal: signals reach that copy alone.
        play = subprocess.Popen([PLAY, str(self.build)], env=env, stdin=subprocess.DEVNULL,
                                stdout=log, stderr=log, start_new_session=True)
        log.close()
        self.plays.append(play)
        env_file = home / "game.env"
        wait_until(lambda: env_file.exists() or play.poll() is not None, f"{name}'s game")
        self.assertTrue(env_file.exists(), self.stderr(name))
        settings = dict(line.split("=", 1) for line in env_file.read_text().splitlines())
        self.server_pids.update(self.recorded_pids())
        return play, settings

    def stderr(self, name):
        return (self.root / f"{name}.stderr").read_text()

    def quit(self, name, play):
        (self.root / name / "quit").touch()
        self.assertEqual(play.wait(timeout=20), 0, self.stderr(name))

    def assert_servers_up(self):
        self.assertTrue(answers(self.game_port), "the stand-in stopped")
        self.assertTrue(answers(self.room_port), "the room server stopped")
        self.assertTrue(all(alive(pid) for pid in self.recorded_pids()))

    def assert_servers_stop(self):
        pids = self.server_pids
        wait_until(lambda: not any(alive(pid) for pid in pids), "the servers to stop", 10)
        self.assertFalse(answers(self.game_port))
        self.assertFalse(answers(self.room_port))
        self.assertEqual(self.recorded_pids(), [])

    def shared_settings(self, settings):
        keys = ("VELDOR_SERVER_URL", "VELDOR_SUPABASE_URL", "VELDOR_SUPABASE_KEY",
                "VELDOR_ROOM_URL")
        return {k: settings.get(k) for k in keys}

    def test_the_second_copy_joins_and_the_last_to_quit_stops_the_servers(self):
        first, first_settings = self.start("first")
        self.assertIn(f":{self.game_port}", first_settings["VELDOR_SERVER_URL"])
        self.assertEqual(first_settings["VELDOR_ROOM_URL"], f"ws://127.0.0.1:{self.room_port}")
        self.assert_servers_up()
        self.assertEqual(stat.S_IMODE(self.state().stat().st_mode), 0o700)
        [standin_log] = self.logs("standin")
        [room_log] = self.logs("room_server")
        standin_text = standin_log.read_text()
        self.assertIn("veldor-standin ready", standin_text)

        second, second_settings = self.start("second")
        self.assertEqual(self.shared_settings(second_settings),
                         self.shared_settings(first_settings))
        self.assertIn(str(standin_log), self.stderr("second"))
        self.assertEqual(self.logs("standin"), [standin_log], "no second stand-in was started")
        self.assertEqual(self.logs("room_server"), [room_log])
        self.assertTrue(standin_log.read_text().startswith(standin_text), "the log was cut")

        self.quit("first", first)
        self.assert_servers_up()
        self.quit("second", second)
        self.assert_servers_stop()

        # The next start has a log of its own; the earlier one is kept as it was.
        third, _ = self.start("third")
        self.assertEqual(len(self.logs("standin")), 2)
        self.assertTrue(standin_log.read_text().startswith(standin_text))
        self.quit("third", third)
        self.assert_servers_stop()

    def test_ctrl_c_in_the_first_copy_leaves_the_second_its_servers(self):
        first, _ = self.start("first")
        second, _ = self.start("second")
        os.killpg(first.pid, signal.SIGINT)
        first.wait(timeout=20)
        self.assert_servers_up()
        self.quit("second", second)
        self.assert_servers_stop()

    def test_a_copy_killed_hard_neither_takes_the_servers_nor_keeps_them_alive(self):
        first, _ = self.start("first")
        second, second_settings = self.start("second")
        os.killpg(first.pid, signal.SIGKILL)
        first.wait(timeout=20)
        self.assert_servers_up()
        # The copy that was killed left its mark; the last one still stops the servers.
        self.quit("second", second)
        self.assert_servers_stop()

    def test_a_record_of_servers_that_died_does_not_block_the_next_start(self):
        first, first_settings = self.start("first")
        os.killpg(first.pid, signal.SIGKILL)
        first.wait(timeout=20)
        for pid in self.recorded_pids():
            os.kill(pid, signal.SIGKILL)
        wait_until(lambda: not answers(self.game_port), "the killed stand-in to go")
        second, second_settings = self.start("second")
        self.assertEqual(second_settings["VELDOR_ROOM_URL"], f"ws://127.0.0.1:{self.room_port}")
        self.assertIn("VELDOR_SERVER_URL", second_settings)
        self.assert_servers_up()
        self.assertEqual(len(self.logs("standin")), 2)
        self.quit("second", second)
        self.assert_servers_stop()


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    PLAY, STANDIN, ROOM_SERVER = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1], verbosity=2)
