// The two runs of a fit from automatic exponents, side by side: where they
// meet on the way to one minimum, which is left, whatever order their
// iterations come in.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "METHODS/side_by_side.h"

namespace krt {
namespace {

struct Step {
  std::vector<double> beta;
  double error;
  bool comparable = true;
  bool damped = false;
};

Array1<real> one_based(const std::vector<double>& beta) {
  Array1<real> b(beta.size() + 1, 0);
  for (std::size_t i = 0; i < beta.size(); ++i) b[i + 1] = beta[i];
  return b;
}

struct Outcome {
  int left, at;
  bool operator==(const Outcome&) const = default;
};

// The runs' iterations in the order `order` gives ('w': the weight run's
// next, 'd': the decay run's next; a run that is left or has no iteration
// left skips its turn), each run going on until it is told it is left.
Outcome race(const std::vector<Step>& weight, const std::vector<Step>& decay, const std::string& order) {
  SideBySide pair;
  std::size_t next[2] = {0, 0};
  bool stopped[2] = {false, false};
  const std::vector<Step>* runs[2] = {&weight, &decay};
  for (char c : order) {
    const int side = c == 'w' ? SideBySide::WEIGHT : SideBySide::DECAY;
    if (stopped[side] || next[side] >= runs[side]->size()) continue;
    const Step& s = (*runs[side])[next[side]];
    ++next[side];
    stopped[side] = pair.arrived(side, static_cast<int>(next[side]), one_based(s.beta), s.error, s.comparable,
                                 s.damped);
  }
  return {pair.left_side(), pair.left_at()};
}

TEST(SideBySide, TheRunsMeetAtTheFirstIterationWhereTheyStandTogetherInWhateverOrderTheyCome) {
  const std::vector<double> apart_w{0.2, 1.0, 5.0}, apart_d{0.25, 1.3, 4.0};
  const std::vector<double> near{0.30, 1.10, 4.50}, within{0.3001, 1.1005, 4.4990};  // within 0.03 %
  const std::vector<double> beyond{0.3006, 1.10, 4.50};                                  // 0.2 % off
  struct Case {
    const char* what;
    std::vector<Step> weight, decay;
    Outcome expected;
  };
  const Case cases[] = {
      {"met at iteration 3: the higher error is left (decay)",
       {{apart_w, 1e-3}, {apart_w, 5e-4}, {near, 1.0e-4}, {near, 0.9e-4}, {near, 0.8e-4}},
       {{apart_d, 2e-3}, {apart_d, 6e-4}, {within, 1.000001e-4}, {within, 0.9e-4}},
       {SideBySide::DECAY, 3}},
      {"alike errors: the weight run is left",
       {{apart_w, 1e-3}, {near, 1.0e-4}, {near, 0.9e-4}},
       {{apart_d, 2e-3}, {near, 1.0e-4}, {near, 0.9e-4}},
       {SideBySide::WEIGHT, 2}},
      {"damped steps are left for full ones, whatever the errors",
       {{apart_w, 1e-3}, {near, 1.0e-4}, {near, 0.9e-4}},
       {{apart_d, 2e-3, true, true}, {within, 0.995e-4, true, true}, {near, 0.8e-4, true, true}},
       {SideBySide::DECAY, 2}},
      {"0.2 % apart: no meeting", {{near, 1e-4}, {near, 1e-4}}, {{beyond, 1e-4}, {beyond, 1e-4}},
       {SideBySide::NONE, 0}},
      {"errors 2 % apart: no meeting", {{near, 1.00e-4}, {near, 1.00e-4}}, {{within, 1.02e-4}, {within, 1.02e-4}},
       {SideBySide::NONE, 0}},
      {"one run not comparable (a merged pair, cancelling coefficients) until iteration 3",
       {{near, 1e-4, false}, {near, 1e-4, false}, {near, 1e-4}}, {{near, 1e-4}, {near, 1e-4}, {near, 1.005e-4}},
       {SideBySide::DECAY, 3}},
      {"the decay run ended before they would have met",
       {{apart_w, 1e-3}, {apart_w, 1e-3}, {near, 1e-4}}, {{apart_d, 1e-3}, {near, 1e-4}},
       {SideBySide::NONE, 0}},
  };
  // The weight run first, the decay run first, turn about, and either run
  // several iterations ahead of the other.
  const std::string orders[] = {"wwwwwwdddddd", "ddddddwwwwww", "wdwdwdwdwdwd", "dddwdwwwdwdw", "wwwdddwdwdwd"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& order : orders) EXPECT_EQ(race(c.weight, c.decay, order), c.expected) << order;
  }
}

// A run stands to be compared only far from any merge: finite, without a
// malfunction, no two exponents of one power within a tenth of each other,
// coefficients that do not cancel.
TEST(SideBySide, ARunIsComparedOnlyFarFromAnyMerge) {
  struct Case {
    const char* what;
    std::vector<double> beta, power;
    double E;
    bool cancelling;
    int num_error;
    bool comparable;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"apart", {0.2, 1.0, 5.0}, {0, 0, 0}, 1e-4, false, 0, true},
      {"a pair 5 % apart", {0.2, 1.0, 1.05}, {0, 0, 0}, 1e-4, false, 0, false},
      {"a pair 5 % apart of two powers", {0.2, 1.0, 1.05}, {0, 0, 1}, 1e-4, false, 0, true},
      {"cancelling coefficients", {0.2, 1.0, 5.0}, {0, 0, 0}, 1e-4, true, 0, false},
      {"a fit error that is no number", {0.2, 1.0, 5.0}, {0, 0, 0}, nan, false, 0, false},
      {"a malfunction met", {0.2, 1.0, 5.0}, {0, 0, 0}, 1e-4, false, 1, false},
  };
  for (const Case& c : cases) {
    GLOBAL s;
    s.NUM_GAUSSIANS = static_cast<int>(c.beta.size());
    s.G.resize(c.beta.size() + 1);
    for (std::size_t i = 0; i < c.beta.size(); ++i) {
      s.G[i + 1].BETA = c.beta[i];
      s.G[i + 1].R_POWER = c.power[i];
    }
    s.NUM_ERROR = c.num_error;
    EXPECT_EQ(comparable_with_the_other_start(s, c.E, c.cancelling), c.comparable) << c.what;
  }
}

// Which run stands once both have ended, and the console's word on it: errors
// that the report prints alike are a tie, which the decay start wins, and the
// words say so rather than that the other ended higher.
TEST(SideBySide, TheRunKeptAndTheWordsAgreeWithThePrintedErrors) {
  constexpr int W = SideBySide::WEIGHT, D = SideBySide::DECAY, NONE = SideBySide::NONE;
  struct Case {
    const char* what;
    bool weight_well, decay_well;
    int left;
    real weight_error, decay_error;
    KeptStart kept;
  };
  const real tie = 5.402285291987252E-3Q;
  const Case cases[] = {
      {"weight lower", true, true, NONE, 1.0E-4Q, 2.0E-4Q, {W, 2777}},
      {"decay lower", true, true, NONE, 2.0E-4Q, 1.0E-4Q, {D, 2778}},
      {"weight lower beyond the printed digits", true, true, NONE, tie, tie * (1 + 1.0E-18Q), {D, 2781}},
      {"equal to the last bit", true, true, NONE, tie, tie, {D, 2781}},
      {"weight lower in the last printed digit", true, true, NONE, tie, tie * (1 + 1.0E-15Q), {W, 2777}},
      {"only weight ended well", true, false, NONE, 1.0E-4Q, 0, {W, 2777}},
      {"only decay ended well", false, true, NONE, 0, 1.0E-4Q, {D, 2778}},
      {"decay left on the way", true, true, D, 2.0E-4Q, 1.0E-4Q, {W, 2779}},
      {"weight left on the way", true, true, W, 1.0E-4Q, 2.0E-4Q, {D, 2780}},
      {"neither ended well", false, false, NONE, 0, 0, {D, 0}},
      {"decay left, weight not well", false, true, D, 0, 1.0E-4Q, {W, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KEPT_START(c.weight_well, c.decay_well, c.left, c.weight_error, c.decay_error), c.kept) << c.what;
}

// A radius scan's run after the first: the fit from the exponents of the
// radius before against the one the automatic starts kept, by the same rule,
// the scan's start standing where the two print alike.
TEST(SideBySide, TheScanStartStandsWhereItEndsNoHigher) {
  struct Case {
    const char* what;
    bool scan_well, automatic_well;
    real scan_error, automatic_error;
    KeptScanStart kept;
  };
  const real tie = 5.402285291987252E-3Q;
  const Case cases[] = {
      {"scan start lower", true, true, 1.0E-4Q, 2.0E-4Q, {true, 2901}},
      {"automatic lower", true, true, 2.0E-4Q, 1.0E-4Q, {false, 2903}},
      {"scan start higher beyond the printed digits", true, true, tie * (1 + 1.0E-18Q), tie, {true, 2902}},
      {"automatic lower in the last printed digit", true, true, tie * (1 + 1.0E-15Q), tie, {false, 2903}},
      {"only the scan start ended well", true, false, 1.0E-4Q, 0, {true, 2901}},
      {"only the automatic ended well", false, true, 0, 1.0E-4Q, {false, 2903}},
      {"neither ended well", false, false, 0, 0, {false, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KEPT_SCAN_START(c.scan_well, c.automatic_well, c.scan_error, c.automatic_error), c.kept) << c.what;
}

}  // namespace
}  // namespace krt
