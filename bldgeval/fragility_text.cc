/*
 * Renders the sampling results of one building as console lines, CSV fields and an HTML section
 * with a chart. The three outputs narrow in the same order: without a fragility there are no
 * values, with no evaluated sample only the counts appear, and without a positive demand the
 * failure probabilities are left out. The numbers are taken as already computed; only the chart
 * evaluates the distributions again, to draw its curves and place the deterministic mark.
 */
#include "bldgeval/fragility_text.h"

#include <algorithm>
#include <cmath>

#include "bldgeval/html.h"
#include "common/stop.h"
#include "rcplot/svg_chart.h"

namespace bldgeval {

using common::format;

namespace {

// Adding 0.5 before the cast rounds to the nearest whole number, since int() alone would cut a
// product that lands just under one: 0.16 becomes 16.5 and then "16 %".
std::string percent_words(size_t k) {
  return format("%d %%", int(Fragility::kPercentiles[k] * 100 + 0.5));
}

// The fragility curve: the share of the samples whose PGA(max) is at most x (a step at each of at
// most 1,000 of them), the fitted lognormal with the capacity's dispersion and with the model's
// added, the deterministic PGA(max) and the design PGA marked.
std::string fragility_figure(const BuildingResult& r) {
  // Needs a fragility with at least one sorted value, because x.back() is read below;
  // fragility_section returns before calling this when no sample was evaluated.
  const Fragility& f = *r.fragility;
  const std::vector<double>& x = f.sorted_PGA;
  rcplot::Chart c;
  c.id = "fragility";
  c.title = "Fragility: probability that PGA(max) is below a PGA";
  c.x.title = "PGA (g)";
  c.y.title = "probability of failure";
  c.y.max = 1;
  rcplot::ChartLine samples{"samples, share at or below", {}, "#1f4e9c", 2, rcplot::Dash::solid};
  const size_t n = x.size(), steps = std::min<size_t>(n, 1000);
  for (size_t k = 0; k < steps; ++k) {
    // Thinning spreads the picks evenly and keeps both ends: with n = 5000, k = 1 takes index 4999
    // / 999 = 5 and k = 999 takes index 4999. The divisor is 999 whenever this branch runs, as
    // steps differs from n only above 1,000 values.
    const size_t i = steps == n ? k : k * (n - 1) / (steps - 1);
    // Two points at the same x draw the vertical rise of the step: with 4 samples the first goes
    // from 0 to 0.25. The heights use i and n, not k and steps, so a thinned curve keeps the true
    // shares.
    samples.points.push_back({x[i], double(i) / double(n)});
    samples.points.push_back({x[i], double(i + 1) / double(n)});
  }
  // The fitted curves run 20 % past the largest of the last sample, the demand and the
  // deterministic value, so both marks fall within their range.
  const double top = std::max({x.back() * 1.2, f.demand * 1.2, double(r.summary.PGA_max) * 1.2});
  rcplot::ChartLine cap{
      format("lognormal fit, median %.4f g, beta_cap %.4f", f.capacity.theta, f.capacity.beta),
      {},
      "#c0392b",
      1.5,
      rcplot::Dash::solid};
  rcplot::ChartLine total{format("with the model's dispersion, beta %.4f", f.beta),
                          {},
                          "#c0392b",
                          1.5,
                          rcplot::Dash::dashed};
  // 201 evenly spaced points, both ends included; at k = 0 the PGA is 0, for which lognormal_cdf
  // returns 0 without taking a logarithm.
  for (int k = 0; k <= 200; ++k) {
    const double pga = top * k / 200.0;
    cap.points.push_back({pga, lognormal_cdf(pga, f.capacity)});
    total.points.push_back({pga, lognormal_cdf(pga, {f.capacity.theta, f.beta})});
  }
  c.lines = {samples, cap, total};
  const double det = double(r.summary.PGA_max);
  // Its height is the share of samples at or below the deterministic value, which ties the mark to
  // the step curve and not to a fitted one.
  c.marks.push_back(
      {{det, empirical_cdf(x, det)}, "deterministic", "#000000", rcplot::MarkShape::diamond});
  c.mark_legend.push_back(
      {format("deterministic PGA(max) %.4f g", det), "#000000", rcplot::MarkShape::diamond});
  if (f.demand > 0) {
    c.marks.push_back({{f.demand, f.p_fail_fitted}, "design", "#e67e22", rcplot::MarkShape::ring});
    c.mark_legend.push_back(
        {format("design PGA %.4f g: p_fail %.4f fitted", f.demand, f.p_fail_fitted), "#e67e22",
         rcplot::MarkShape::ring});
  }
  return "<figure>\n" + rcplot::svg_of(c) +
         "<figcaption class=\"note\">The share of the samples whose PGA(max) is at or below a PGA "
         "and the fitted lognormal distribution: the probability that the building fails at that "
         "PGA.</figcaption>\n</figure>\n";
}

}  // namespace

std::string fragility_lines(const BuildingResult& r) {
  if (!r.fragility) return "";
  const Fragility& f = *r.fragility;
  std::string s = format("  samples        %ld evaluated, %ld stopped\n", f.evaluated, f.stopped);
  // With nothing evaluated, the fit and the percentiles hold no result, so only the counts are
  // printed.
  if (f.evaluated == 0) return s;
  s += format("  fragility      median %.4f g, beta_cap %.4f, beta %.4f (model %.4f)\n",
              f.capacity.theta, f.capacity.beta, f.beta, f.beta_model);
  s += "  percentiles   ";
  for (size_t k = 0; k < f.percentiles.size(); ++k)
    s += format(" %s %.4f g%s", percent_words(k).c_str(), f.percentiles[k],
                k + 1 < f.percentiles.size() ? "," : "\n");
  if (f.demand > 0)
    s += format("  p_fail         %.4f of the samples, %.4f fitted, at the design PGA %.4f g\n",
                f.p_fail_empirical, f.p_fail_fitted, f.demand);
  return s;
}

// Seven columns, each led by its comma; a column added here needs a matching field in every return
// path of fragility_csv_fields.
std::string fragility_csv_heading() {
  return ",samples_evaluated,samples_stopped,median_PGA_g,beta_cap,beta,p_fail_empirical,"
         "p_fail_fitted";
}

// Every path yields exactly seven commas so that later columns stay aligned: seven alone without
// samples, three and four when none was evaluated, and three, three and one otherwise, the last
// one standing between the two probabilities.
std::string fragility_csv_fields(const BuildingResult& r) {
  if (!r.fragility) return ",,,,,,,";
  const Fragility& f = *r.fragility;
  std::string s = format(",%ld,%ld,", f.evaluated, f.stopped);
  if (f.evaluated == 0) return s + ",,,,";
  s += format("%.4f,%.4f,%.4f,", f.capacity.theta, f.capacity.beta, f.beta);
  if (f.demand > 0)
    s += format("%.4f,%.4f", f.p_fail_empirical, f.p_fail_fitted);
  else
    s += ",";
  return s;
}

std::string fragility_section(const BuildingResult& r) {
  if (!r.fragility) return "";
  const Fragility& f = *r.fragility;
  std::string t = "<section id=\"fragility\">\n<h2>Fragility</h2>\n";
  t += format(
      "<p>%ld evaluations with the material strengths and floor masses drawn at random "
      "(lognormal, median the input value); %ld stopped.</p>\n",
      f.samples, f.stopped);
  // Closes the section early, before the table and before the figure, which cannot be drawn from
  // an empty list.
  if (f.evaluated == 0) return t + "</section>\n";
  t += "<table>\n";
  // Appends one table row to t. The label is written as HTML, with entities and tags such as
  // &beta;<sub>cap</sub>, while the callers pass each value through h first.
  auto fact = [&](const char* what, const std::string& html) { t += row({{what}, {html}}); };
  fact("Median PGA capacity &theta;", h(format("%.4f g", f.capacity.theta)));
  fact("Dispersion of the capacity &beta;<sub>cap</sub>", h(format("%.4f", f.capacity.beta)));
  fact("Model dispersion &beta;<sub>M</sub>", h(format("%.4f", f.beta_model)));
  fact("Total dispersion &beta;", h(format("%.4f", f.beta)));
  // The label is a temporary string whose c_str() stays valid until the call to fact ends, so fact
  // must not keep the pointer.
  for (size_t k = 0; k < f.percentiles.size(); ++k)
    fact(("PGA(max), " + percent_words(k) + " of the samples below").c_str(),
         h(format("%.4f g", f.percentiles[k])));
  if (f.demand > 0) {
    fact("Probability of failure at the design PGA, samples",
         h(format("%.4f (design PGA %.4f g)", f.p_fail_empirical, f.demand)));
    fact("Probability of failure at the design PGA, fitted", h(format("%.4f", f.p_fail_fitted)));
  }
  t += "</table>\n";
  t += fragility_figure(r);
  t += "<p class=\"files\">Every sample: " + h(f.samples_file) + "</p>\n";
  return t + "</section>\n";
}

}  // namespace bldgeval
