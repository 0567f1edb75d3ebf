// Cache of Romberg overlap integrals.
//
// Every overlap integral of the engine ends in one Romberg integration of a
// pair integrand over final limits. Its value is a pure function of the
// limits, the pair's factors (A, powers, alpha, beta, which factor is the
// reference function, the fade weight), the extra power, WEIGHT_POWER and,
// when the reference factor is tabulated, the table. The key holds the exact
// bit patterns of all of these (the table by the serial of the table attached
// to the state, which its copies share; a pair with tabulated rows that no
// attached table holds is integrated without the cache), so a hit returns
// the very bits the integration would give.
// A pair whose two factors have the same A, the same powers and the same kind
// is stored once for both orders: its integrand is the same bits either way.
//
// The cache is shared by the whole process and bounded: it keeps two
// generations of entries and drops the older one when the newer is full.
// Failed integrals are kept with their flags, so a hit reports the same
// status as the integration. VEQKRT_REFERENCE=1 turns it off.
// VEQKRT_CACHE_STATS=1 prints its hit and miss counts on the standard error
// stream when the program ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "GLOBAL/global.h"
#include "NUMERICALINT/numericalint.h"
#include "quad.h"

namespace krt {

struct IntegralCacheStats {
  std::uint64_t hits = 0;
  std::uint64_t misses = 0;
  std::uint64_t entries = 0;
};

// Whether overlap integrals go through the cache (default: not on the
// reference path).
bool integral_cache_enabled();
void set_integral_cache_enabled(bool on);

// Drops every entry and zeroes the counters.
void clear_integral_cache();

IntegralCacheStats integral_cache_stats();

// The statistics line: " integral cache: <hits> hits, <misses> misses, <entries> entries".
std::string integral_cache_line();

// Runs fn with the cache only looked up: an integral neither cached nor being
// integrated by another thread is not integrated (it gives 0) and is
// counted as missing; returns the number missing. Nothing runs in parallel
// inside fn and the hit and miss counters are left alone. With the cache off
// fn does not run and 1 is returned (nothing can be found).
int integral_cache_probe(const std::function<void()>& fn);

// Maximum number of entries kept (both generations together).
inline constexpr std::size_t kIntegralCacheEntries = std::size_t(1) << 17;

// qromb_pure(s, lower, upper, f, M) through the cache: the value, and the
// outcome flags in `st` exactly as the integration sets them.
real cached_qromb(const GLOBAL& s, real lower, real upper, const PairFactors& f, real M, IntegralStatus& st);

// qromb_moments_pure through the cache: out[k] and the flags in `st` as
// cached_qromb gives them for M[k]; the moments not found are integrated
// together. With the cache off every moment is integrated on its own.
void cached_qromb_moments(const GLOBAL& s, real lower, real upper, const PairFactors& f, const real* M, int n,
                          real* out, IntegralStatus& st);

}  // namespace krt
