# SPDX-License-Identifier: MIT
# The module under test and the programs it is checked against: CTest sets
# PYTHONPATH to the build's module folder and KALVET_FIT, KALVET_CONVERT to
# the build's programs (tests/python/CMakeLists.txt).
import json
import os
import pathlib
import subprocess

import pytest

SOURCE = pathlib.Path(__file__).resolve().parents[2]
FIT_DATA = SOURCE / "tests" / "fit" / "data"
SPECTRUM_DATA = SOURCE / "tests" / "spectrum" / "data"

# Every spectrum kalvet-fit's own tests fit, and one file of each text
# format the readers know, by paths relative to the source (as the lines
# name them).
SPECTRA = sorted(
    str(p.relative_to(SOURCE))
    for p in [
        *FIT_DATA.glob("*.txt"),
        *FIT_DATA.glob("*.csv"),
        *(FIT_DATA / "real").glob("*/*.txt"),
        *SPECTRUM_DATA.glob("*/WrightTools-*"),
    ]
)


def program(variable):
    path = os.environ.get(variable)
    if not path:
        pytest.fail(f"{variable} is not set: run these tests through ctest")
    return path


@pytest.fixture(scope="session", autouse=True)
def in_source():
    """Paths relative to the source tree, as kalvet-fit is given them."""
    os.chdir(SOURCE)


def run_fit(args):
    """kalvet-fit's JSON lines and its messages, in the source tree."""
    done = subprocess.run(
        [program("KALVET_FIT"), "--json", *args], cwd=SOURCE, capture_output=True, check=False
    )
    return done.stdout.decode(), done.stderr.decode(), done.returncode


def fit_lines(args):
    """kalvet-fit --json's lines for `args`, each with its newline."""
    out, _, _ = run_fit(args)
    return out.splitlines(keepends=True)


def usage_error(args):
    """The message kalvet-fit gives for a command line it refuses."""
    _, err, status = run_fit(args)
    assert status == 2, err
    return err.splitlines()[0].removeprefix("kalvet-fit: ")


def file_error(path):
    """The message of kalvet-fit's line for a file it cannot measure."""
    (line,) = fit_lines([path])
    return json.loads(line)["error"]
