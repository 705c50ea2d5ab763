// The section model at a neutral-axis depth and curvature, and the searches over it.
#include <cmath>

#include "colqd/column.h"
#include "colqd/search.h"
#include "common/stop.h"

namespace colqd {

// Concrete compression: the whole section filled with unconfined concrete, the core's unconfined
// share taken out and its confined share put in (the core counted twice with opposite signs), plus
// the wall strip of a T section, centred at d/2.
void Column::concrete_force() {
  const ColumnRecord& r = rec;
  ConcreteLaw law = concrete_law();
  double tan_theta = std::tan(st.theta);
  double kd = st.kd;

  BlockForce whole =
      block_force(law, tan_theta, r.b, float(kd), kd > r.h ? float(kd - r.h) : 0, false);
  float Wcore = float(double(r.b) - 2 * double(r.dp));
  float X1core = float(kd - r.dp);
  double core_far = double(r.h) - r.dp;
  float X2core = kd > core_far ? float(kd - core_far) : 0;
  BlockForce core = block_force(law, tan_theta, Wcore, X1core, X2core, false);
  BlockForce confined = block_force(law, tan_theta, Wcore, X1core, X2core, true);
  BlockForce wall;
  if (T_section()) {
    double near = (double(r.d) - r.wall_width) / 2, far = (double(r.d) + r.wall_width) / 2;
    if (kd > near)
      wall = block_force(law, tan_theta, r.wall_length, float(kd - near),
                         kd > far ? float(kd - far) : 0, false);
  }

  st.Cc = double(whole.force) - core.force + confined.force + wall.force;
  if (st.Cc == 0) {
    st.xc = kd;
    return;
  }
  float ybar =
      float((double(whole.force) * whole.distance - double(core.force) * core.distance +
             double(confined.force) * confined.distance + double(wall.force) * wall.distance) /
            st.Cc);
  st.xc = kd - ybar;
}

// Bar forces: a bar in the compression zone carries its steel stress less the concrete stress of
// the area it displaces (the concrete blocks count that area as concrete).
void Column::steel_force() {
  SteelLaw steel = steel_law();
  ConcreteLaw concrete = concrete_law();
  double tan_theta = std::tan(st.theta);
  st.Ts = 0;
  for (int i = 0; i < nbars; ++i) {
    Bar& bar = bars[i];
    float strain = float(tan_theta * (double(bar.pos) - st.kd));  // positive below the axis
    if (bar.pos > st.kd)
      bar.sig = fs(steel, strain);
    else
      bar.sig = float(double(fs(steel, strain)) + fc(concrete, strain));
    st.Ts += double(bar.As) * bar.sig;
  }
}

// Moment of the section forces about the plastic centroid, where the axial load acts.
float Column::Mcalc() const {
  double pc = rec.plastic_centroid;
  double M = (pc - st.xc) * st.Cc;
  for (int i = 0; i < nbars; ++i)
    M += double(bars[i].As) * bars[i].sig * (double(bars[i].pos) - pc);
  return float(M);
}

void Column::no_balance(const char* search) const {
  common::stop(
      "\nERROR!! %s() found no neutral axis depth that balances the axial load within %d "
      "iterations.  member(%d)",
      search, kMaxIterations, member_);
}

// Ultimate moment: the compression face at ecu or the yield bar at eu, whichever comes first.
void Column::mu() {
  const ColumnRecord& r = rec;
  float dbar = bars[r.bar_y].pos;
  float kd_lim = float(double(r.ecu) / (double(r.ecu) + r.eu) * dbar);
  double theta0 = std::atan((double(r.ecu) + r.ey) / dbar);
  st.kd = r.ecu / std::tan(theta0);  // balanced depth for yield of the yield bar
  bool found = kd_search(st.kd, r.Nm, KdSearchRule{0.001, false}, [&](double kd) {
    st.theta = kd >= kd_lim ? std::atan(r.ecu / kd) : std::atan(r.eu / (dbar - kd));
    concrete_force();
    steel_force();
    return AxialForces{st.Ts, st.Cc};
  });
  if (!found) no_balance("mu");
  if (st.kd <= 0) std::fprintf(con_, "\nmu()  All the section is cracked.  member(%d)", member_);
  rec.Mu = Mcalc();
  std::fprintf(ck_, "  kdu=%.3f  Mu=%.2f\n", st.kd, rec.Mu);
  std::fputs(st.kd >= kd_lim ? "  Mu is controlled by concrete compressive failure.\n"
                             : "  Mu is controlled by steel tensile failure.\n",
             ck_);
}

// Yield moment: the yield bar at ey or the compression face at ecu, whichever comes first.
void Column::my() {
  const ColumnRecord& r = rec;
  float dbar = bars[r.bar_y].pos;
  float kd_b = float(double(r.ecu) / (double(r.ecu) + r.ey) * dbar);
  double theta0 = std::atan((double(r.ecu) + r.ey) / dbar);
  st.kd = r.ecu / std::tan(theta0);
  bool found = kd_search(
      st.kd, r.Nm, KdSearchRule{0.001, false},
      [&](double kd) {
        st.theta = kd >= kd_b ? std::atan(r.ecu / kd) : std::atan(r.ey / (dbar - kd));
        concrete_force();
        steel_force();
        return AxialForces{st.Ts, st.Cc};
      },
      [&](double kd) {
        if (kd <= 0) std::fprintf(con_, "\nmy() All the section is cracked!! member(%d)", member_);
      });
  if (!found) no_balance("my");
  rec.My = Mcalc();
  std::fprintf(ck_, "  kdy=%.3f  My=%.2f\n", st.kd, rec.My);
}

// The section state at moment M: the top-fibre strain is lowered from ecu in steps of 0.0001 until
// the moment residual changes sign, then closed in from above with steps a tenth as large.
void Column::findkdy(float M) {
  const ColumnRecord& r = rec;
  float dbar = bars[r.bar_y].pos;
  double estep = 0.0001;
  float rM = 0, prevM = 0;
  ectry = r.ecu;
  for (int iteration = 0;; ++iteration) {
    if (ectry <= 0) common::stop("\nfindkdy() ectry ERROR!!  member(%d)", member_);
    if (iteration == kMaxIterations)
      common::stop(
          "\nERROR!! findkdy() did not reach the moment %.2f within %d iterations.  member(%d)", M,
          kMaxIterations, member_);
    if (rM != 0) {
      if (double(prevM) * rM >= 0) {
        ectry -= estep;
        prevM = rM;
      } else {
        ectry += estep;
        estep = 0.1 * estep;
        ectry -= estep;
      }
    }
    double theta0 = std::atan((ectry + r.ey) / dbar);
    st.kd = ectry / std::tan(theta0);
    bool found = kd_search(st.kd, r.Nm, KdSearchRule{0.002, true}, [&](double kd) {
      st.theta = std::atan(ectry / kd);  // the compression face at ectry
      concrete_force();
      steel_force();
      return AxialForces{st.Ts, st.Cc};
    });
    if (!found) no_balance("findkdy");
    rM = float(double(M) - Mcalc());
    if (!(std::fabs(0.005 * M) < std::fabs(rM))) break;
  }
}

}  // namespace colqd
