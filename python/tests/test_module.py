"""rcqd.evaluate against bldgeval itself: the same evaluation, the same stops, and threads."""

import json
import os
import subprocess
import sys
import threading
from pathlib import Path

import numpy as np
import pytest

import rcqd
from conftest import bldgeval, break_member_file, copy_example, generated_buildings


def summary_row(csv_text: str) -> str:
    return csv_text.splitlines(keepends=True)[1]


# The stair core of the example as secondary members: PGA(max) 0.7127 g with it passed over,
# 0.3604 g with every member governing (the worked example of the input reference).
SECONDARY = "S1 wall all\nS2 wall 1-2\nS3 wall all\n"


@pytest.mark.parametrize(
    "args, kwargs, secondary",
    [
        ([], {}, None),
        (["--demand", "0.5", "--biaxial", "Y"], {"demand": 0.5, "biaxial": True}, None),
        (["--demand", "0.3", "--no-plots", "--no-report"], {"demand": 0.3, "write_files": False},
         None),
        (["--no-plots"], {"plots": False}, SECONDARY),
    ],
)
def test_example_gives_bldgevals_summary_and_files(scratch, args, kwargs, secondary):
    # bldgeval in one copy, the module in another with the same name from its own folder: the
    # summary, the table row and every result file are the same bytes.
    for side in ("cli", "py"):
        copy_example(scratch / side / "school")
        if secondary:
            (scratch / side / "school" / "school.sec").write_text(secondary)
    status, out, _ = bldgeval(*args, "--summary", "s.csv", "school/school", cwd=scratch / "cli")
    assert status == 0
    os.chdir(scratch / "py")
    r = rcqd.evaluate("school/school", **kwargs)
    assert out == r.summary_text + "\nsummary table: s.csv\n"
    assert summary_row((scratch / "cli" / "s.csv").read_text()) == r.csv_row
    for f in ("school.rpd", "school.ack", "S1.sum", "S3.cin"):
        assert (scratch / "py" / "school" / f).read_bytes() == (
            scratch / "cli" / "school" / f
        ).read_bytes(), f
    assert (scratch / "py" / "school" / "school.html").exists() == ("--no-report" not in args)
    assert r.below_demand == (r.summary_row["below_demand"] == "yes")
    if secondary:
        assert (round(r.PGA_max, 4), round(r.secondary["PGA_max_governing_g"], 4)) == (0.7127,
                                                                                   0.3604)
        assert r.secondary["passed_over"] and r.secondary["ending"]["floor"] == 1
        assert r.summary_row["secondary_members"].split("; ") == r.secondary["members"]
    else:
        assert r.secondary is None


def read_rpd_rows(path: Path):
    """The plain rows of a result file as printed (9 numbers, then '-' and '-----')."""
    rows = []
    for line in path.read_text().splitlines()[2:]:
        if line.startswith("="):
            break
        f = line.split()
        if len(f) == 11 and f[9] == "-":
            rows.append([float(x) for x in f[:9]])
    return np.array(rows)


def test_result_holds_the_curves_and_tables_of_the_files(scratch):
    copy_example(scratch / "school")
    r = rcqd.evaluate("school", write_files=False)
    rows = read_rpd_rows(scratch / "school" / "school.rpd")
    assert rows.shape == (len(r.roof_curve["disp_mm"]), 9) and rows.shape[0] > 100
    columns = ["disp_mm", "Q_kN", "SD_mm", "SA_g", "T_s", "C", "damping_percent", "CD", "PGA_g"]
    decimals = [3, 3, 3, 4, 4, 3, 4, 3, 4]
    for j, (name, d) in enumerate(zip(columns, decimals)):
        np.testing.assert_allclose(r.roof_curve[name], rows[:, j], atol=0.51 * 10**-d, err_msg=name)
    assert r.capacity_spectrum["SD_mm"] is r.roof_curve["SD_mm"]
    # PGA(max) is reached at the first point whose own PGA is the largest
    first = int(np.argmax(r.roof_curve["PGA_g"]))
    assert r.PGA_max == pytest.approx(r.roof_curve["PGA_g"][first], abs=5e-5)
    assert r.at_PGA_max["point"] == first + 1
    # the floor table: Qu over the weight (9.8 m) at and above each floor
    masses = [f["mass_t"] for f in r.floor_table]
    for i, f in enumerate(r.floor_table):
        assert f["Qu_over_W"] == pytest.approx(f["Qu_kN"] / (9.8 * sum(masses[i:])), rel=1e-6)
    assert [s["file"] for s in r.story_table] == ["S1.sum", "S2.sum", "S3.sum"]
    assert r.first_failure["floor"] == r.events[0]["floor"]
    # the closing message as the result file has it
    rpd = (scratch / "school" / "school.rpd").read_text()
    assert rpd.endswith(" " + r.closing + "\n") and r.stop_code == "S"
    # the demand, reduced for the damping at PGA(max), passes through the point reaching it
    d, a = r.demand_spectrum, r.at_PGA_max
    assert np.interp(a["SD_mm"], d["SD_mm"], d["SA_g"]) == pytest.approx(a["SA_g"], rel=1e-6)
    assert ";".join(r.flag_codes) == r.summary_row["flags"]
    assert r.answer["weakest_story"] == int(r.summary_row["weakest_story"])
    assert [f["name"] for f in r.answer["settings"]["inputs"]][0] == "school.idx"
    d = json.loads(json.dumps(r.to_dict()))
    assert d["roof_curve"]["PGA_g"][first] == r.roof_curve["PGA_g"][first]


def test_stop_is_an_exception_with_the_programs_message(scratch):
    copy_example(scratch / "broken")
    break_member_file(scratch / "broken")
    for building, program, file, where in [
        ("broken/school", "colqd", "S2.col", "S2.col:5: member 1 (C1 exterior A-2~A-8): b: '4O'"),
        ("missing/school", "bldgeval", "school.idx", "no building file missing/school.idx"),
    ]:
        _, _, err = bldgeval("--no-plots", building, cwd=scratch)
        with pytest.raises(rcqd.EvaluationError) as e:
            rcqd.evaluate(building)
        # bldgeval's line for it on standard error, after "bldgeval: BUILDING: "
        assert f"bldgeval: {building}: {e.value}\n" == err
        assert (e.value.program, e.value.file) == (program, file)
        assert e.value.building == building and where in e.value.message


@pytest.mark.parametrize(
    "kwargs, error",
    [
        ({"demand": 0}, ValueError),
        ({"demand": 11}, ValueError),
        ({"demand": "x"}, ValueError),
        ({"biaxial": "Y"}, ValueError),
        ({"samples": -1}, ValueError),
        ({"samples": 10, "seed": -1}, ValueError),
        ({"samples": 10**8}, ValueError),
    ],
)
def test_wrong_options_are_refused_before_any_file_is_touched(scratch, kwargs, error):
    copy_example(scratch / "school")
    with pytest.raises(error):
        rcqd.evaluate("school", **kwargs)
    assert not (scratch / "school" / "school.rpd").exists()


def test_two_threads_evaluating_at_once_give_the_results_of_one_after_the_other(scratch):
    paths = generated_buildings(scratch / "inv", 8)
    alone = [rcqd.evaluate(p, write_files=False).csv_row for p in paths]
    together = [None] * len(paths)
    start = threading.Barrier(2)

    def work(half):
        start.wait()
        for i in range(half, len(paths), 2):
            together[i] = rcqd.evaluate(paths[i], write_files=False).csv_row

    threads = [threading.Thread(target=work, args=(h,)) for h in (0, 1)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert together == alone
    assert len(set(alone)) == len(alone)  # the buildings differ



@pytest.mark.parametrize(
    "args",
    [[], ["--jobs", "0", "x"], ["--demand", "0", "x"], ["--biaxial", "Q", "x"], ["--frob", "x"],
     ["--summary"]],
)
def test_inventory_command_refuses_what_bldgeval_refuses_in_its_words(scratch, args):
    status, _, err = bldgeval(*args)
    p = subprocess.run([sys.executable, "-m", "rcqd.inventory", *args], capture_output=True,
                       text=True)
    assert (p.returncode, status) == (2, 2)
    assert p.stderr == err.replace("bldgeval", "python3 -m rcqd.inventory")
    assert p.stdout == ""


def test_inventory_command_without_a_scheduler_writes_bldgevals_files(scratch):
    paths = generated_buildings(scratch / "inv", 3)
    (scratch / "a").mkdir()
    (scratch / "b").mkdir()
    status, out, err = bldgeval("--summary", "a/s.csv", "--no-plots", *paths)
    p = subprocess.run([sys.executable, "-m", "rcqd.inventory", "--jobs", "2", "--summary",
                        "b/s.csv", "--no-plots", *paths], capture_output=True, text=True)
    assert (p.returncode, p.stdout, p.stderr) == (status, out.replace("a/", "b/"), err)
    for f in ("s.csv", "index.html"):
        assert (scratch / "b" / f).read_bytes() == (scratch / "a" / f).read_bytes()
    v = subprocess.run([sys.executable, "-m", "rcqd.inventory", "--version"], capture_output=True,
                       text=True)
    assert v.stdout == f"rcqd.inventory {rcqd.__version__}\n"


def test_flags_warnings_and_strict_as_bldgeval_gives_them(scratch):
    # floor masses typed in kg: the building program warns on each floor line, and bldgeval flags
    # the implausible weight (Qu / W far below any building's) and warns on each story
    folder = copy_example(scratch / "kg")
    idx = folder / "school.idx"
    idx.write_text(idx.read_text().replace(" 390.0 ", " 390000.0 ").replace(" 370.0 ", " 370000.0 "))
    _, out, err = bldgeval("--no-plots", "kg/school")
    r = rcqd.evaluate("kg/school", plots=False)
    assert out == r.summary_text
    assert r.flag_codes == ["implausible-weight"] and r.summary_row["flags"] == "implausible-weight"
    assert r.flags[0]["text"].startswith("implausible weight: story 1: Qu / W 0.0006")
    assert r.warnings == 6 == len(r.warning_lines)
    assert err == "".join(f"bldgeval: kg/school: {w}\n" for w in r.warning_lines)
    assert [g["program"] for g in r.warning_groups] == ["bldgpga", "bldgeval"]

    _, _, err = bldgeval("--strict", "--no-plots", "kg/school")
    with pytest.raises(rcqd.EvaluationError) as e:
        rcqd.evaluate("kg/school", plots=False, strict=True)
    assert err.splitlines()[-1] == f"bldgeval: kg/school: {e.value}"
    assert e.value.message.startswith("warning treated as an error: school.idx:2: floor 1")
    assert e.value.result.warnings == 3



def test_buildings_that_must_not_run_side_by_side_go_to_one_task(scratch):
    # two building files over the same story curves in one folder, and one in a folder of its own
    import pandas as pd

    import rcqd.inventory as inv

    folder = copy_example(scratch / "pair")
    (folder / "heavy.idx").write_text((folder / "school.idx").read_text().replace("390.0", "450.0"))
    copy_example(scratch / "alone")
    paths = ["alone/school", "pair/school", "pair/heavy", "alone/school.idx"]
    assert inv._groups(paths) == [[0, 3], [1, 2]]
    df = inv.evaluate(paths, jobs=4, write_files=False)
    status, _, err = bldgeval("--jobs", "4", "--no-plots", "--no-report", "--summary", "s.csv",
                              *paths)
    assert status == 0, err
    ref = pd.read_csv(scratch / "s.csv", keep_default_na=False, na_values=[""])
    pd.testing.assert_frame_equal(df, ref)
    assert df["PGA_max_g"][1] > df["PGA_max_g"][2]  # the heavier building is the weaker


def test_samples_are_bldgevals_for_the_same_seed_whatever_the_threads(scratch):
    for side in ("cli", "py"):
        copy_example(scratch / side / "school")
    status, out, err = bldgeval("--samples", "60", "--seed", "7", "--demand", "0.3", "--no-plots",
                                "--summary", "s.csv", "school/school", cwd=scratch / "cli")
    assert status == 0, err
    os.chdir(scratch / "py")
    r = rcqd.evaluate("school/school", samples=60, seed=7, demand=0.3, plots=False, threads=3)
    assert out == r.summary_text + "\nsummary table: s.csv\n"
    assert summary_row((scratch / "cli" / "s.csv").read_text()) == r.csv_row
    samples = "school/school-samples.csv"
    assert (scratch / "py" / samples).read_bytes() == (scratch / "cli" / samples).read_bytes()
    # the fit from the table: the median is the geometric mean of the evaluated samples' PGA(max)
    f, t = r.fragility, r.samples
    assert len(t) == f["samples"] == 60 and f["evaluated"] == (t["status"] == "ok").sum()
    ok = t.loc[t["status"] == "ok", "PGA_max_g"]
    assert f["theta_g"] == pytest.approx(np.exp(np.log(ok).mean()), rel=2e-4)
    assert f["p_fail_empirical"] == pytest.approx((ok <= 0.3).mean())
    assert rcqd.evaluate("school/school", samples=60, seed=8, plots=False).fragility != f
    # more of bldgeval's options as they stand: a wider scatter of the concrete strength
    wide = rcqd.evaluate("school/school", samples=60, seed=7, plots=False,
                         options=["--cov-concrete=0.4"])
    assert wide.fragility["beta_cap"] > f["beta_cap"]
    with pytest.raises(ValueError, match="--jobs is an option of the batch"):
        rcqd.evaluate("school/school", options=["--jobs=2"])
