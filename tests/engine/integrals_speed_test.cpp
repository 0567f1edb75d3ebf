// The fast path of the integrals (cache, parallel fills, skipped zero powers,
// tail samples left out) gives the very bits of the reference path, and keeps
// the status flags.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "LIBRARY/model.h"
#include "NUMERICALDER/numericalder.h"
#include "NUMERICALINT/integral_cache.h"
#include "NUMERICALINT/numericalint.h"
#include "NUMERICALINT/parallel.h"
#include "engine_test_util.h"

namespace krt {
namespace {

// Restores the speed switches at the end of a test.
struct Switches {
  bool cache = integral_cache_enabled();
  bool fast = fast_integrands_enabled();
  bool zero_tails = zero_tails_left_out();
  int threads = worker_threads();
  Switches() { clear_integral_cache(); }
  ~Switches() {
    set_integral_cache_enabled(cache);
    set_fast_integrands_enabled(fast);
    set_zero_tails_left_out(zero_tails);
    set_worker_threads(threads);
    clear_integral_cache();
  }
};

// The reference path: no cache, the integrands as written, one thread.
void reference_switches() {
  set_integral_cache_enabled(false);
  set_fast_integrands_enabled(false);
  set_worker_threads(1);
}

// The fast path with the given threads.
void fast_switches(int threads) {
  set_integral_cache_enabled(true);
  set_fast_integrands_enabled(true);
  set_worker_threads(threads);
}

using krt_test::term;

RADIAL_TERM gaussian(real coef, real beta, real p) { return krt_test::gaussian(coef, beta, p, 8); }

// The pair |A1 - r|^p1 exp(-a1 r) against exp(-b2 r^2).
PairFactors pair(real A1, real p1, real a1, real b2) {
  PairFactors f;
  f.A1 = A1;
  f.p1 = p1;
  f.a1 = a1;
  f.b2 = b2;
  return f;
}

// f with the "S" fade of radius R and width D as a weight.
PairFactors faded(PairFactors f, real R, real D) {
  f.fade = fade_weight('S', R, D);
  return f;
}

// Two reference terms with unequal radii and three Gaussians, two of them with
// the same power (their overlaps share cache entries), one with power 1.
GLOBAL model(char trim) {
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  s.TRIM_TYPE = trim;
  s.R_SCALE = 8;
  s.RMIN = 0;
  s.RMAX = 8;
  s.NUM_FUNCTIONS = 2;
  s.F = {RADIAL_TERM{}, term(2, 0, 0, 1, 1, 0, 1, 1), term(3, real(0.5), 2, 0, real(0.3), real(0.5), real(1.5), 2)};
  s.NUM_GAUSSIANS = 3;
  s.G = {RADIAL_TERM{}, gaussian(real(0.5), real(0.7), 1), gaussian(4, real(1.5), 0), gaussian(1, real(0.2), 0)};
  return s;
}

// A tabulated reference (F(r) = r^2 + bump on 1..4) and one Gaussian.
GLOBAL tabulated(real bump) {
  GLOBAL s = krt_test::tabulated_r2(bump);
  s.WEIGHT_POWER = 2;
  s.TRIM_TYPE = 'N';
  s.R_SCALE = 20;
  s.RMIN = 0;
  s.NUM_GAUSSIANS = 1;
  s.G = {RADIAL_TERM{}, gaussian(1, real(0.3), 0)};
  return s;
}

// Every public overlap of a state, in a fixed order: trimmed and untrimmed
// pairs of all kinds with extra powers 0 and 2, the weighted sums and a trial sum.
std::vector<real> all_overlaps(GLOBAL s) {
  std::vector<real> v;
  const int nf = s.NUM_FUNCTIONS, ng = s.NUM_GAUSSIANS;
  for (real e : {real(0), real(2)}) {
    for (char k1 : {'F', 'G'})
      for (char k2 : {'F', 'G'})
        for (int i = 1; i <= (k1 == 'F' ? nf : ng); ++i)
          for (int j = 1; j <= (k2 == 'F' ? nf : ng); ++j) {
            s.EXTRA_POWER = e;
            v.push_back(INTEGRATE(s, k1, i, k2, j));
            if (e == 0) v.push_back(NONTRIM_INTEGRATE(s, k1, i, k2, j));
          }
    s.EXTRA_POWER = e;
    v.push_back(INTEGRALXCOEF1(s, 'F', 0, 'G', 1));
    s.EXTRA_POWER = e;
    v.push_back(INTEGRALXCOEF(s, 'G', 0, 'G', 0));
    s.EXTRA_POWER = e;
    v.push_back(INTEGRALDT1(s, 'F', 'G', 1, 0, 0, real(0.45), 1));
  }
  return v;
}

void expect_same_bits(const std::vector<real>& got, const std::vector<real>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k)
    EXPECT_TRUE(same_bits(got[k], want[k])) << what << ", value " << k << ": " << to_text(got[k]) << " vs "
                                            << to_text(want[k]);
}

TEST(IntegralSpeed, CachedAndParallelValuesAreTheReferenceBits) {
  Switches keep;
  struct Case {
    const char* name;
    GLOBAL s;
  };
  const Case cases[] = {{"N", model('N')},          {"T", model('T')},           {"H", model('H')},
                        {"S", model('S')},          {"tabulated", tabulated(0)}, {"tabulated bumped", tabulated(real(0.25))}};
  for (const Case& c : cases) {
    reference_switches();
    const std::vector<real> ref = all_overlaps(c.s);
    for (int threads : {1, 8}) {
      for (bool together : {false, true}) {
        fast_switches(threads);
        clear_integral_cache();
        // Prefetched in parallel (one power at a time, or every kind and power
        // in one batch with the powers of a pair on shared abscissas), then read
        // by the callers' loops; a second pass reads every value from the cache.
        if (together) {
          prefetch_overlaps(c.s, {{'G', 'G', {0, 2}}, {'F', 'G', {0, 2}}, {'F', 'F', {0, 2}}});
        } else {
          for (real e : {real(0), real(2)}) {
            prefetch_overlaps(c.s, 'G', 'G', {e});
            prefetch_overlaps(c.s, 'F', 'G', {e});
          }
        }
        const std::vector<real> first = all_overlaps(c.s);
        const IntegralCacheStats after_first = integral_cache_stats();
        const std::vector<real> second = all_overlaps(c.s);
        const IntegralCacheStats after_second = integral_cache_stats();
        const std::string what = std::string(c.name) + ", " + std::to_string(threads) + " threads" +
                                 (together ? ", powers together" : "");
        expect_same_bits(first, ref, what + ", first pass");
        expect_same_bits(second, ref, what + ", second pass");
        EXPECT_EQ(after_second.misses, after_first.misses) << what;
        EXPECT_GT(after_second.hits, after_first.hits) << what;
      }
    }
  }
  // A table that differs in one value is not taken for the cached one.
  set_worker_threads(1);
  set_integral_cache_enabled(true);
  clear_integral_cache();
  GLOBAL a = tabulated(0), b = tabulated(real(0.25));
  const real va = INTEGRATE(a, 'F', 1, 'G', 1), vb = INTEGRATE(b, 'F', 1, 'G', 1);
  EXPECT_NE(va, vb);
  set_integral_cache_enabled(false);
  EXPECT_TRUE(same_bits(INTEGRATE(b, 'F', 1, 'G', 1), vb));
}

TEST(IntegralSpeed, PrefetchOfSeveralExponentSetsServesEachSet) {
  Switches keep;
  const GLOBAL base = model('S');
  std::vector<Array1<real>> sets;
  for (real scale : {real(0.5), real(1), real(3)}) {
    Array1<real> b(base.G.size());
    for (std::size_t j = 1; j < b.size(); ++j) b[j] = base.G[j].BETA * scale;
    sets.push_back(b);
  }
  // The overlaps each set's own loops read: Gaussian pairs and reference terms with Gaussians.
  auto overlaps = [&](const Array1<real>& b) {
    GLOBAL s = base;
    for (std::size_t j = 1; j < b.size(); ++j) s.G[j].BETA = b[j];
    std::vector<real> v;
    for (int i = 1; i <= s.NUM_GAUSSIANS; ++i) {
      for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) v.push_back(INTEGRATE(s, 'G', i, 'G', j));
      v.push_back(INTEGRALXCOEF1(s, 'F', 0, 'G', i));
    }
    return v;
  };
  reference_switches();
  std::vector<std::vector<real>> ref;
  for (const auto& b : sets) ref.push_back(overlaps(b));
  fast_switches(8);
  prefetch_overlaps(base, sets, 'G', 'G', {real(0)});
  prefetch_overlaps(base, sets, 'F', 'G', {real(0)});
  const IntegralCacheStats before = integral_cache_stats();
  for (std::size_t k = 0; k < sets.size(); ++k) expect_same_bits(overlaps(sets[k]), ref[k], "set " + std::to_string(k));
  EXPECT_EQ(integral_cache_stats().misses, before.misses);
}

TEST(IntegralSpeed, MirroredGaussianPairsShareAnEntryOnlyWithEqualPowers) {
  Switches keep;
  set_worker_threads(1);
  GLOBAL s = model('S');
  set_integral_cache_enabled(false);
  const real ref23 = INTEGRATE(s, 'G', 2, 'G', 3), ref32 = INTEGRATE(s, 'G', 3, 'G', 2);
  const real ref12 = INTEGRATE(s, 'G', 1, 'G', 2), ref21 = INTEGRATE(s, 'G', 2, 'G', 1);
  set_integral_cache_enabled(true);
  struct Case {
    int i, j;
    real want;
    bool hit;  // the call finds the value of an earlier call
  };
  const Case cases[] = {{2, 3, ref23, false}, {3, 2, ref32, true}, {1, 2, ref12, false}, {2, 1, ref21, false}};
  for (const Case& c : cases) {
    const IntegralCacheStats before = integral_cache_stats();
    EXPECT_TRUE(same_bits(INTEGRATE(s, 'G', c.i, 'G', c.j), c.want)) << c.i << "," << c.j;
    EXPECT_EQ(integral_cache_stats().hits - before.hits, c.hit ? 1u : 0u) << c.i << "," << c.j;
  }
}

TEST(IntegralSpeed, FailedIntegralReportsItsStatusOnEveryHit) {
  Switches keep;
  set_worker_threads(1);
  set_integral_cache_enabled(true);
  // |0 - r|^-3 r^(2 - 2) is infinite at r = 0: a non-finite integrand.
  GLOBAL s = model('N');
  s.G[1].R_POWER = -3;
  s.EXTRA_POWER = -2;
  for (int pass = 0; pass < 2; ++pass) {
    s.NUM_ERROR = 0;
    EXPECT_TRUE(isnan(NONTRIM_INTEGRATE(s, 'G', 1, 'G', 2))) << pass;
    EXPECT_EQ(s.NUM_ERROR, 1) << pass;
  }
  EXPECT_EQ(integral_cache_stats().hits, 1u);
  // A sound integral of the same state sets nothing.
  s.NUM_ERROR = 0;
  s.EXTRA_POWER = 0;
  EXPECT_TRUE(isfinite(NONTRIM_INTEGRATE(s, 'G', 2, 'G', 2)));
  EXPECT_EQ(s.NUM_ERROR, 0);
}

TEST(IntegralSpeed, ZeroPowersAreSkippedWithoutChangingABit) {
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  PairFactors f;
  f.A1 = real(1.5);
  f.a1 = real(0.4);
  f.b2 = real(0.9);
  const real inf = static_cast<real>(std::numeric_limits<double>::infinity());
  // The integrand with every power evaluated, as written.
  auto full = [&](real r, real M) {
    const real e = exp(-((f.a1 + f.a2) * r + ((f.b1 + f.b2) * r) * r));
    return ((e * pow(abs(f.A1 - r), f.p1)) * pow(abs(f.A2 - r), f.p2)) * pow(r, s.WEIGHT_POWER + M);
  };
  for (real r : {real(0), real(1e-30), real(0.5), real(1.5), real(7), inf})
    for (real M : {real(-2), real(0), real(1)}) {
      const real got = FUNC(s, r, f, M), want = full(r, M);
      EXPECT_TRUE(same_bits(got, want) || (isnan(got) && isnan(want))) << to_text(r) << " " << to_text(M);
    }
  // x^0 is 1 for every x, so no skipped power could have been anything else.
  for (real x : {real(0), -real(0), inf, nanq(""), real(3)}) EXPECT_TRUE(same_bits(pow(x, real(0)), real(1)));
}

TEST(ParallelFill, SameBitsForOneTwoAndEightThreads) {
  Switches keep;
  set_integral_cache_enabled(false);
  GLOBAL s = model('S');
  s.TRIM_RMIN = 0;
  s.TRIM_RMAX = 8;
  std::vector<real> ref_fill;
  GLOBAL ref;
  for (int threads : {1, 2, 8}) {
    set_worker_threads(threads);
    // A vector of independent integrals.
    const std::vector<real> fill = parallel_fill(6, [&](std::size_t k) {
      IntegralStatus st;
      return integrate_pure(s, 'F', 1 + static_cast<int>(k % 2), 'G', 1 + static_cast<int>(k / 2), 0, 0, st);
    });
    // The derivative matrix, filled in parallel and stored in order.
    GLOBAL d = s;
    DERIVATIVES(d);
    if (threads == 1) {
      ref_fill = fill;
      ref = d;
      continue;
    }
    const std::string what = std::to_string(threads) + " threads";
    expect_same_bits(fill, ref_fill, what);
    expect_same_bits(d.DERV1, ref.DERV1, what + ", DERV1");
    expect_same_bits(d.DERV2.data, ref.DERV2.data, what + ", DERV2");
  }
  // The matrix form writes every element.
  set_worker_threads(8);
  Matrix1 m;
  m.alloc(3, 4);
  parallel_fill(m, [](int i, int j) { return real(10 * i + j); });
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(m(i, j), 10 * i + j);
}

TEST(ParallelFill, RombergSamplesTakenInParallelGiveTheSameResult) {
  Switches keep;
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  struct Case {
    const char* name;
    PairFactors f;
    real M, lo, hi;
    bool nonfinite;
  };
  // A = 8 * 513 / 1024 is first sampled in the refinement of 512 points.
  const Case cases[] = {{"tight Gaussian", pair(0, 0, 0, real(40)), 2, 0, 20, false},
                        {"Slater times Gaussian", pair(0, 1, 1, real(0.3)), 0, 0, 20, false},
                        {"pole met late", pair(real(8 * 513) / 1024, -3, 0, 1), 0, 0, 8, true}};
  set_fast_integrands_enabled(false);  // every sample of the refinements is taken
  set_zero_tails_left_out(false);
  for (const Case& c : cases) {
    set_worker_threads(1);
    const RombergResult want = qromb_pure(s, c.lo, c.hi, c.f, c.M);
    EXPECT_GE(want.evaluations, 513u) << c.name;  // the parallel refinements are reached
    EXPECT_EQ(want.nonfinite, c.nonfinite) << c.name;
    set_worker_threads(8);
    const RombergResult got = qromb_pure(s, c.lo, c.hi, c.f, c.M);
    EXPECT_TRUE(same_bits(got.value, want.value) || (isnan(got.value) && isnan(want.value))) << c.name;
    EXPECT_TRUE(same_bits(got.error, want.error)) << c.name;
    EXPECT_EQ(got.steps, want.steps) << c.name;
    EXPECT_EQ(got.evaluations, want.evaluations) << c.name;
    EXPECT_EQ(got.converged, want.converged) << c.name;
    EXPECT_EQ(got.nonfinite, want.nonfinite) << c.name;
  }
}

TEST(IntegralSpeed, MomentsSharingTheirAbscissasAreEachMomentsOwnResult) {
  Switches keep;
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  GLOBAL tab = tabulated(0);
  PairFactors slater;  // r e^-r against a Gaussian
  slater.p1 = 1;
  slater.a1 = 1;
  slater.b2 = real(0.7);
  PairFactors powered = slater;  // |0.5 - r|^2 as in a reference term
  powered.A1 = real(0.5);
  powered.p1 = 2;
  PairFactors tabbed = slater;
  tabbed.ref1 = true;
  struct Case {
    const char* name;
    const GLOBAL* s;
    PairFactors f;
    real lo, hi;
    std::vector<real> M;
  };
  const Case cases[] = {
      {"fade region, six moments", &s, slater, 6, 7, {5, 4, 3, 2, 1, 0}},
      {"wide range, mixed powers", &s, powered, 0, 12, {2, real(0.5), 0, -2}},
      // r^(2 - 3) is infinite at r = 0: that moment stops, the others go on.
      {"one moment not finite", &s, slater, 0, 4, {1, -3, 0}},
      {"tabulated", &tab, tabbed, 1, 4, {3, 2, 1, 0}},
      {"empty range", &s, slater, 2, 2, {1, 0}},
  };
  for (int threads : {1, 8}) {
    set_worker_threads(threads);
    for (const Case& c : cases) {
      RombergResult got[kMaxMoments];
      qromb_moments_pure(*c.s, c.lo, c.hi, c.f, c.M.data(), static_cast<int>(c.M.size()), got);
      for (std::size_t k = 0; k < c.M.size(); ++k) {
        const RombergResult want = qromb_pure(*c.s, c.lo, c.hi, c.f, c.M[k]);
        const std::string what = std::string(c.name) + ", moment " + std::to_string(k);
        EXPECT_TRUE(same_bits(got[k].value, want.value) || (isnan(got[k].value) && isnan(want.value))) << what;
        EXPECT_TRUE(same_bits(got[k].error, want.error)) << what;
        EXPECT_EQ(got[k].steps, want.steps) << what;
        EXPECT_EQ(got[k].converged, want.converged) << what;
        EXPECT_EQ(got[k].nonfinite, want.nonfinite) << what;
      }
    }
  }
}

TEST(IntegralSpeed, TailSamplesLeftOutChangeNoBit) {
  Switches keep;
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  struct Case {
    const char* name;
    PairFactors f;
    real lo, hi;
    std::vector<real> M;
    bool fewer;  // the tail is left out
  };
  const Case cases[] = {
      {"tight Gaussian", pair(0, 0, 0, 40), 0, 20, {2, 0}, true},
      {"Slater times Gaussian", pair(0, 1, 1, real(0.3)), 0, 30, {0, 2}, true},
      {"factor zero inside the range", pair(3, 2, real(0.5), real(0.2)), 0, 25, {0}, true},
      {"rising before it decays", pair(0, 0, -2, real(0.5)), 0, 20, {0}, true},
      {"underflowing tail", pair(0, 0, 0, real(1e6)), 0, 30, {0}, true},
      {"fade region", pair(0, 0, 0, real(0.7)), 5, 9, {5, 4, 3, 2, 1, 0}, false},
      // A fade weight falls with r: the tail is still left out.
      {"faded Slater times Gaussian", faded(pair(0, 1, 1, real(0.3)), 0, 30), 0, 30, {0, 2}, true},
      {"no decay", pair(0, 0, 0, 0), 0, 3, {0}, false},
      {"power too large to bound", pair(0, 0, 0, 1), 0, 30, {300}, false},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.M.size());
    reference_switches();
    std::vector<RombergResult> want;
    for (real M : c.M) want.push_back(qromb_pure(s, c.lo, c.hi, c.f, M));
    for (int threads : {1, 8}) {
      fast_switches(threads);
      RombergResult moments[kMaxMoments];
      qromb_moments_pure(s, c.lo, c.hi, c.f, c.M.data(), n, moments);
      for (int k = 0; k < n; ++k) {
        const RombergResult single = qromb_pure(s, c.lo, c.hi, c.f, c.M[static_cast<std::size_t>(k)]);
        const RombergResult& w = want[static_cast<std::size_t>(k)];
        const std::string what = std::string(c.name) + ", power " + std::to_string(k) + ", " +
                                 std::to_string(threads) + " threads";
        for (const RombergResult* got : {&single, static_cast<const RombergResult*>(&moments[k])}) {
          EXPECT_TRUE(same_bits(got->value, w.value)) << what;
          EXPECT_TRUE(same_bits(got->error, w.error)) << what;
          EXPECT_EQ(got->steps, w.steps) << what;
          EXPECT_EQ(got->converged, w.converged) << what;
        }
        if (c.fewer)
          EXPECT_LT(single.evaluations, w.evaluations) << what;
        else
          EXPECT_EQ(single.evaluations, w.evaluations) << what;
      }
    }
  }
}

TEST(IntegralSpeed, ProbeFindsMissingIntegralsWithoutIntegrating) {
  Switches keep;
  fast_switches(8);
  const GLOBAL s = model('S');
  auto overlap = [&] {
    IntegralStatus st;
    return integrate_pure(s, 'F', 1, 'G', 2, s.RMIN, 0, st);
  };
  // A trimmed overlap is a plain part and the moments of its fade regions.
  EXPECT_GT(integral_cache_probe([&] { overlap(); }), 1);
  IntegralCacheStats st = integral_cache_stats();
  EXPECT_EQ(st.entries, 0u);
  EXPECT_EQ(st.misses, 0u);
  const real v = overlap();
  st = integral_cache_stats();
  EXPECT_EQ(integral_cache_probe([&] { overlap(); }), 0);
  EXPECT_EQ(integral_cache_stats().hits, st.hits);
  EXPECT_TRUE(same_bits(overlap(), v));
  set_integral_cache_enabled(false);
  EXPECT_EQ(integral_cache_probe([&] { overlap(); }), 1);
}

TEST(ParallelFill, NestedBatchesAndExceptions) {
  Switches keep;
  set_worker_threads(4);
  // Batches inside tasks, three deep, served by the one pool (idle threads
  // join in, the caller works too). Every task runs exactly once, and a
  // failure inside a nested batch reaches the outermost caller.
  std::vector<int> cells(512, 0);
  parallel_for(8, [&](std::size_t a) {
    parallel_for(8, [&](std::size_t b) { parallel_for(8, [&](std::size_t c) { cells[(a * 8 + b) * 8 + c] += 1; }); });
  });
  for (int c : cells) EXPECT_EQ(c, 1);
  EXPECT_THROW(parallel_for(8,
                            [](std::size_t a) {
                              parallel_for(8, [a](std::size_t b) {
                                if (a == 5 && b == 3) throw std::runtime_error("nested task failed");
                              });
                            }),
               std::runtime_error);
  // The first failure comes back to the caller once every task has ended;
  // the pool still works afterwards.
  EXPECT_THROW(parallel_for(100,
                            [](std::size_t k) {
                              if (k == 37) throw std::runtime_error("task failed");
                            }),
               std::runtime_error);
  const std::vector<real> v = parallel_fill(5, [](std::size_t k) { return real(k * k); });
  EXPECT_EQ(v[4], 16);
}

}  // namespace
}  // namespace krt
