/*
 * Works out the internal forces of a wall section at a given neutral axis and curvature angle, and
 * their moment about a chosen point. The caller sets state.kd and state.alpha; concrete_force and
 * steel_force then fill separate parts of the state, so their order is free. steel_force also
 * leaves a net stress in each bar, and moment reads that along with Cc and xCc, so both must have
 * run for the same state before it.
 */
#include "wallqd/section.h"

#include <cmath>

namespace wallqd {

bool vertical_bar_count(float h, float d1v, float Ssv, int* nv) {
  double q = (double(h) - d1v) / Ssv;
  // The negated test also refuses a NaN quotient, which "q >= 1e7" would let through, and the
  // bound keeps the conversion to int in range. On refusal *nv is left untouched.
  if (!(std::fabs(q) < 1e7)) return false;
  *nv = int(std::trunc(q)) + 1;
  return true;
}

void WallSection::concrete_force() {
  const float kd = state.kd;
  const double t = std::tan(double(state.alpha));
  const BlockLaw plain = unconfined_law(fcp, Z);
  float sumF = 0, sumFy = 0;
  for (int p = 0; p < Section_number; ++p) {
    float Fp = 0, yp = 0;
    if (type[p] == 'C') {
      const BoundaryColumn& c = column[p];
      if (kd > c.h0) {
        // the whole column as unconfined concrete
        float X2 = kd > c.h1 ? float(double(kd) - c.h1) : 0.0f;
        // Block edges are distances from the neutral axis: with kd = 100, a column from 0 to 40
        // gives 100 and 60, and its core inside a cover of 5 gives 95 and 65.
        BlockForce whole = block_force(plain, t, c.b, float(double(kd) - c.h0), X2);
        BlockForce core_plain, core_confined;
        if (kd > double(c.h0) + c.dp) {
          // the core taken out as unconfined concrete and put back as confined concrete
          float W = float(double(c.b) - 2 * double(c.dp));
          float X1 = float(double(kd) - c.h0 - c.dp);
          float X2c = kd > double(c.h1) - c.dp ? float(double(kd) - (double(c.h1) - c.dp)) : 0.0f;
          core_plain = block_force(plain, t, W, X1, X2c);
          core_confined = block_force(confined_law(fcp, c.Kf, c.Zc), t, W, X1, X2c);
        }
        Fp = float((double(whole.force) - core_plain.force) + core_confined.force);
        yp = float((double(whole.force) * whole.distance -
                    double(core_plain.force) * core_plain.distance +
                    double(core_confined.force) * core_confined.distance) /
                   Fp);
      }
    } else {
      const WallPanel& w = panel[p];
      if (kd > w.h0) {
        float X2 = kd > w.h1 ? float(double(kd) - w.h1) : 0.0f;
        BlockForce f = block_force(plain, t, w.b, float(double(kd) - w.h0), X2);
        Fp = f.force;
        yp = f.distance;
      }
    }
    sumF = float(double(sumF) + Fp);
    sumFy = float(double(sumFy) + double(Fp) * yp);
  }
  state.Cc = sumF;
  // With no compressed concrete there is no line of action, so xCc falls back to the axis instead
  // of dividing by zero.
  state.xCc = sumF == 0 ? kd : float(double(kd) - double(sumFy) / sumF);
}

void WallSection::steel_force(std::vector<Rupture>* ruptures) {
  SectionState& s = state;
  s.Ts = s.T = s.xT = s.Cs = s.xCs = 0;
  const double t = std::tan(double(s.alpha));
  const ConcreteLaw concrete = concrete_law(fcp, Z);
  for (int p = 0; p < Section_number; ++p) {
    const SteelLaw& steel = steel_of(p);
    for (Bar& bar : bars(p)) {
      float eps = float(t * (double(bar.x) - s.kd));
      float sig = fs(steel, eps);
      if (ruptures != nullptr && ruptured(steel, eps)) ruptures->push_back(Rupture{s.kd, eps});
      // in the compression zone the bar displaces concrete that the blocks count
      if (!(bar.x > s.kd)) sig = float(double(sig) + fc(concrete, eps));
      bar.sig = sig;
      double force = double(bar.As) * sig;
      s.Ts = float(s.Ts + force);
      // The sign of the net stress picks the group, after the displaced concrete has been
      // deducted.
      if (sig >= 0) {
        s.T = float(s.T + force);
        s.xT = float(s.xT + double(bar.As) * bar.x * sig);
      } else {
        s.Cs = float(s.Cs + force);
        s.xCs = float(s.xCs + double(bar.As) * bar.x * sig);
      }
    }
  }
  if (s.T != 0) s.xT = float(double(s.xT) / s.T);
  if (s.Cs != 0) s.xCs = float(double(s.xCs) / s.Cs);
}

float WallSection::moment(float pc) const {
  // Compression ahead of pc and tension beyond it both count positive: a bar force of -1000 at 5
  // with pc = 190 adds 185000.
  float M = float((double(pc) - state.xCc) * state.Cc);
  for (int p = 0; p < Section_number; ++p)
    for (const Bar& bar : bars(p)) M = float(M + double(bar.As) * bar.sig * (double(bar.x) - pc));
  return M;
}

}  // namespace wallqd
