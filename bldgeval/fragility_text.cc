#include "bldgeval/fragility_text.h"

#include "bldgeval/html.h"
#include "common/stop.h"

namespace bldgeval {

using common::format;

namespace {

std::string percent_words(size_t k) {
  return format("%d %%", int(Fragility::kPercentiles[k] * 100 + 0.5));
}

}  // namespace

std::string fragility_lines(const BuildingResult& r) {
  if (!r.fragility) return "";
  const Fragility& f = *r.fragility;
  std::string s = format("  samples        %ld evaluated, %ld stopped\n", f.evaluated, f.stopped);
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

std::string fragility_csv_heading() {
  return ",samples_evaluated,samples_stopped,median_PGA_g,beta_cap,beta,p_fail_empirical,"
         "p_fail_fitted";
}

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
  if (f.evaluated == 0) return t + "</section>\n";
  t += "<table>\n";
  auto fact = [&](const char* what, const std::string& html) { t += row({{what}, {html}}); };
  fact("Median PGA capacity &theta;", h(format("%.4f g", f.capacity.theta)));
  fact("Dispersion of the capacity &beta;<sub>cap</sub>", h(format("%.4f", f.capacity.beta)));
  fact("Model dispersion &beta;<sub>M</sub>", h(format("%.4f", f.beta_model)));
  fact("Total dispersion &beta;", h(format("%.4f", f.beta)));
  for (size_t k = 0; k < f.percentiles.size(); ++k)
    fact(("PGA(max), " + percent_words(k) + " of the samples below").c_str(),
         h(format("%.4f g", f.percentiles[k])));
  if (f.demand > 0) {
    fact("Probability of failure at the design PGA, samples",
         h(format("%.4f (design PGA %.4f g)", f.p_fail_empirical, f.demand)));
    fact("Probability of failure at the design PGA, fitted", h(format("%.4f", f.p_fail_fitted)));
  }
  t += "</table>\n";
  t += "<p class=\"files\">Every sample: " + h(f.samples_file) + "</p>\n";
  return t + "</section>\n";
}

}  // namespace bldgeval
