"""Inventories on a real Dask cluster on 127.0.0.1 (a scheduler and two workers started and stopped
here), compared with bldgeval --jobs on the same buildings: the same table, index and rows."""

import os
import signal
import socket
import subprocess
import sys
import threading
from pathlib import Path

import pandas as pd
import pytest

distributed = pytest.importorskip("distributed", reason="Dask (python3-distributed) is missing")

import rcqd.inventory  # noqa: E402
from conftest import bldgeval, break_member_file, copy_example, generated_buildings  # noqa: E402

PYTHON = sys.executable


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Cluster:
    """A dask scheduler and `workers` workers (one thread each, no nanny: a killed worker stays
    dead) on 127.0.0.1, in folder `cwd`."""

    def __init__(self, cwd: Path, workers: int = 2, allowed_failures: int = 3):
        self.address = f"tcp://127.0.0.1:{free_port()}"
        env = dict(os.environ)
        # how often a task may see its worker die before the scheduler gives it up
        env["DASK_DISTRIBUTED__SCHEDULER__ALLOWED_FAILURES"] = str(allowed_failures)
        self.logs = open(cwd / "dask.log", "w")
        common = dict(cwd=cwd, env=env, stdout=self.logs, stderr=subprocess.STDOUT,
                      start_new_session=True)
        self.scheduler = subprocess.Popen(
            [PYTHON, "-m", "distributed.cli.dask_scheduler", "--host", "127.0.0.1",
             "--port", self.address.rsplit(":", 1)[1], "--dashboard-address", ":0",
             "--no-show"], **common)
        self.workers = [
            subprocess.Popen(
                [PYTHON, "-m", "distributed.cli.dask_worker", self.address, "--host", "127.0.0.1",
                 "--nthreads", "1", "--no-nanny", "--dashboard-address", ":0",
                 "--name", f"w{i}"], **common)
            for i in range(workers)
        ]
        self.client = distributed.Client(self.address, timeout="60s")
        self.client.wait_for_workers(workers, timeout=60)

    def kill_worker(self, i: int) -> None:
        os.killpg(self.workers[i].pid, signal.SIGKILL)
        self.workers[i].wait()

    def close(self) -> None:
        self.client.close()
        for p in [*self.workers, self.scheduler]:
            if p.poll() is None:
                os.killpg(p.pid, signal.SIGTERM)
        for p in [*self.workers, self.scheduler]:
            try:
                p.wait(timeout=20)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()
        self.logs.close()


@pytest.fixture
def cluster(scratch):
    c = Cluster(scratch)
    yield c
    c.close()


@pytest.fixture
def inventory(scratch):
    """20 buildings made from the example and one whose column program stops, with bldgeval's
    summary table and index of them (bldgeval --jobs 4) in ref/."""
    paths = generated_buildings(scratch / "inv", 20)
    copy_example(scratch / "inv" / "broken")
    break_member_file(scratch / "inv" / "broken")
    paths.insert(7, "inv/broken/school")
    (scratch / "ref").mkdir()
    status, out, err = bldgeval("--jobs", "4", "--demand", "0.35", "--summary",
                                "ref/summary.csv", *paths, cwd=scratch)
    assert status == 1, err  # the broken one stopped, the others were evaluated
    return paths, out, err


def reference_table(scratch: Path) -> pd.DataFrame:
    return pd.read_csv(scratch / "ref" / "summary.csv", keep_default_na=False, na_values=[""])


def test_dataframe_and_command_give_bldgevals_table_index_and_samples(scratch, cluster, inventory):
    # 100 samples of each building, on the cluster and by bldgeval --jobs
    paths, _, _ = inventory
    sampling = ["--samples", "100", "--seed", "7", "--demand", "0.35"]
    (scratch / "ref-s").mkdir()
    status, out, err = bldgeval("--jobs", "4", *sampling, "--summary", "ref-s/summary.csv", *paths,
                                cwd=scratch)
    assert status == 1, err
    samples = {p: (scratch / (p + "-samples.csv")).read_bytes() for p in paths if "broken" not in p}

    df = rcqd.inventory.evaluate(paths, cluster.client, demand=0.35, samples=100, seed=7)
    ref = pd.read_csv(scratch / "ref-s" / "summary.csv", keep_default_na=False, na_values=[""])
    pd.testing.assert_frame_equal(df, ref)
    assert len(df) == 21 and list(df["status"]).count("error") == 1
    assert {p: (scratch / (p + "-samples.csv")).read_bytes() for p in samples} == samples
    # one building's samples go out in blocks (25 each for the two one-thread workers) that run
    # on both workers; gathered, they are bldgeval's samples file and row
    one = paths[0]
    (scratch / (one + "-samples.csv")).unlink()
    with distributed.get_task_stream(cluster.client) as stream:
        df1 = rcqd.inventory.evaluate([one], cluster.client, demand=0.35, samples=100, seed=7)
    blocks = [t for t in stream.data if t["key"].startswith("sample_block")]
    assert len(blocks) == 4
    assert len({t["worker"] for t in blocks}) == 2
    assert (scratch / (one + "-samples.csv")).read_bytes() == samples[one]
    # (a lone row reads its columns with types of its own: the values are compared)
    pd.testing.assert_frame_equal(df1, ref.iloc[[0]].reset_index(drop=True), check_dtype=False)
    # the building that stops is a row with its reason, where it was given
    assert df.loc[7, "building"] == "inv/broken/school"
    assert df.loc[7, "message"].startswith("colqd stopped on S2.col: S2.col:5: member 1")

    (scratch / "dask").mkdir()
    p = subprocess.run(
        [PYTHON, "-m", "rcqd.inventory", "--scheduler", cluster.address, "--jobs", "4", *sampling,
         "--summary", "dask/summary.csv", *paths],
        cwd=scratch, capture_output=True, text=True)
    assert p.returncode == 1, p.stderr
    for f in ("summary.csv", "index.html"):
        assert (scratch / "dask" / f).read_bytes() == (scratch / "ref-s" / f).read_bytes(), f
    assert p.stdout == out.replace("ref-s/", "dask/")
    assert p.stderr == err


def test_without_a_cluster_the_buildings_are_evaluated_in_threads(scratch, inventory):
    paths, out, _ = inventory
    df = rcqd.inventory.evaluate(paths, demand=0.35, jobs=3)
    pd.testing.assert_frame_equal(df, reference_table(scratch))


def run_and_kill_a_worker(cluster, paths):
    """The inventory's outcomes, with one worker killed once three buildings are done, while it
    holds tasks of the run; and the buildings of its tasks then."""
    done = threading.Event()
    results = {}

    def ready(i, _):
        if i == 2:
            done.set()

    def run():
        results["outcomes"] = rcqd.inventory.evaluate_outcomes(
            paths, cluster.client, ready=ready, demand=0.35)

    t = threading.Thread(target=run)
    t.start()
    assert done.wait(120)
    processing = cluster.client.processing()
    victim = next(a for a, tasks in processing.items() if tasks)
    held = processing[victim]
    name = cluster.client.scheduler_info()["workers"][victim]["name"]
    assert t.is_alive()
    cluster.kill_worker(int(name[1:]))
    t.join(300)
    assert not t.is_alive()
    assert len(cluster.client.scheduler_info()["workers"]) == 1
    return results["outcomes"], held


def test_a_worker_killed_during_the_run_loses_no_building(scratch, cluster, inventory):
    paths, _, _ = inventory
    outcomes, _ = run_and_kill_a_worker(cluster, paths)
    pd.testing.assert_frame_equal(rcqd.inventory.table_of(outcomes), reference_table(scratch))


def test_a_task_the_cluster_gives_up_is_a_row_that_says_so(scratch, inventory):
    # a scheduler that gives a task up when its worker dies once
    paths, _, _ = inventory
    cluster = Cluster(scratch, allowed_failures=0)
    try:
        outcomes, held = run_and_kill_a_worker(cluster, paths)
    finally:
        cluster.close()
    df = rcqd.inventory.table_of(outcomes)
    ref = reference_table(scratch)
    lost = df["message"].fillna("").str.startswith(
        "the evaluation was lost on the cluster: KilledWorker: Attempted to run task")
    assert 1 <= lost.sum() <= len(held) and len(df) == len(ref)
    pd.testing.assert_frame_equal(df[~lost], ref[~lost])
    assert (df.loc[lost, "status"] == "error").all()
    for b in df.loc[lost, "building"]:
        # as after a stop, no result of an earlier run is left to look current
        assert not (scratch / (b + ".rpd")).exists()


def test_workers_in_another_folder_are_given_the_buildings_by_absolute_paths(scratch):
    paths = generated_buildings(scratch / "inv", 2)
    (scratch / "elsewhere").mkdir()
    cluster = Cluster(scratch / "elsewhere")
    try:
        df = rcqd.inventory.evaluate(paths, cluster.client, plots=False)
    finally:
        cluster.close()
    absolute = [str(scratch / p) for p in paths]
    status, _, err = bldgeval("--no-plots", "--summary", str(scratch / "ref.csv"), *absolute)
    assert status == 0, err
    pd.testing.assert_frame_equal(df, pd.read_csv(scratch / "ref.csv", keep_default_na=False,
                                                  na_values=[""]))
