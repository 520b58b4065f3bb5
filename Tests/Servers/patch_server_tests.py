#!/usr/bin/python3
"""The local patch server serves the published folder and nothing beside it."""
import http.client
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import patch_server  # noqa: E402


class PatchServerPaths(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="vantor-patch-server-")
        for name, text in (("published/Data/a.txt", b"published"), ("published-other/secret.txt", b"secret"),
                           ("secret.txt", b"secret")):
            path = os.path.join(self.scratch, *name.split("/"))
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as out:
                out.write(text)
        self.server = patch_server.PatchServer(os.path.join(self.scratch, "published")).start()

    def tearDown(self):
        self.server.stop()
        shutil.rmtree(self.scratch)

    def get(self, path):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.port, timeout=10)
        try:
            connection.request("GET", path)
            answer = connection.getresponse()
            return answer.status, answer.read()
        finally:
            connection.close()

    def test_only_files_inside_the_folder_are_served(self):
        cases = [
            ("/Data/a.txt", 200, b"published"),
            ("/../published-other/secret.txt", 404, None),
            ("/../secret.txt", 404, None),
            ("/Data/../../secret.txt", 404, None),
            ("/Data", 404, None),
        ]
        for path, status, body in cases:
            with self.subTest(path):
                got_status, got_body = self.get(path)
                self.assertEqual(got_status, status)
                if body is not None:
                    self.assertEqual(got_body, body)


if __name__ == "__main__":
    unittest.main()
