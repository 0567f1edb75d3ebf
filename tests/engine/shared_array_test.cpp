// Copies of the state share the rows of F until one of them writes them:
// the copy-on-write array (SharedArray1) and the copies the integrals make.
#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "GLOBAL/shared_array.h"
#include "NUMERICALINT/numericalint.h"
#include "engine_test_util.h"

namespace krt {
namespace {

// An element that counts the copies made of it.
struct Counted {
  static inline int copies = 0;
  int v = 0;
  Counted() = default;
  explicit Counted(int x) : v(x) {}
  Counted(const Counted& o) : v(o.v) { ++copies; }
  Counted& operator=(const Counted& o) {
    v = o.v;
    ++copies;
    return *this;
  }
};

int sum_of(const SharedArray1<Counted>& a) {
  int sum = 0;
  for (const Counted& c : a) sum += c.v;
  return sum;
}

TEST(SharedArray, CopiesShareTheStoreUntilOneIsWritten) {
  constexpr int n = 1000;
  SharedArray1<Counted> a;
  a.assign(n, Counted(7));
  Counted::copies = 0;

  SharedArray1<Counted> b = a;
  SharedArray1<Counted> c;
  c = b;
  EXPECT_EQ(Counted::copies, 0);
  EXPECT_EQ(b.data(), a.data());
  EXPECT_EQ(c.data(), a.data());
  EXPECT_EQ(a.use_count(), 3);

  // Reading through a copy copies nothing.
  EXPECT_EQ(std::as_const(b)[5].v, 7);
  EXPECT_EQ(std::as_const(b).at(n - 1).v, 7);
  EXPECT_EQ(sum_of(b), 7 * n);
  EXPECT_THROW((void)std::as_const(b).at(n), std::out_of_range);
  EXPECT_EQ(Counted::copies, 0);
  EXPECT_EQ(b.data(), a.data());

  // The first write to a shared copy copies the rows once, into its own
  // store; the others keep theirs.
  b[5].v = 9;
  EXPECT_EQ(Counted::copies, n);
  EXPECT_NE(b.data(), a.data());
  EXPECT_EQ(std::as_const(a)[5].v, 7);
  EXPECT_EQ(std::as_const(c)[5].v, 7);
  EXPECT_EQ(std::as_const(b)[5].v, 9);
  EXPECT_EQ(a.use_count(), 2);
  EXPECT_EQ(b.use_count(), 1);

  // An array that holds its store alone writes it in place.
  const Counted* own = b.data();
  b.at(6).v = 10;
  for (Counted& x : b) x.v += 1;
  EXPECT_EQ(Counted::copies, n);
  EXPECT_EQ(b.data(), own);
  EXPECT_EQ(std::as_const(b).at(6).v, 11);

  // Replacing a shared array's elements leaves the others' and copies
  // none of the old ones.
  Counted::copies = 0;
  a.assign(3, Counted(1));
  EXPECT_EQ(Counted::copies, 3);
  EXPECT_EQ(a.size(), 3u);
  EXPECT_EQ(c.size(), static_cast<std::size_t>(n));
  EXPECT_EQ(sum_of(c), 7 * n);
  EXPECT_EQ(c.use_count(), 1);
}

TEST(SharedArray, GrowsAndInsertsLikeAVector) {
  SharedArray1<int> a = {0, 1, 2};
  SharedArray1<int> b = a;
  const std::vector<int> more = {3, 4};
  b.insert(b.end(), more.begin(), more.end());
  b.resize(7);
  b.emplace_back(9);
  alloc1(a, 2);
  EXPECT_EQ(std::vector<int>(b.begin(), b.end()), (std::vector<int>{0, 1, 2, 3, 4, 0, 0, 9}));
  EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{0, 0, 0}));
  SharedArray1<int> c;
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(c.use_count(), 0);
  c = std::vector<int>{5, 6};
  EXPECT_EQ(c.at(1), 6);
}

// Threads that each copy one array, read it and write their copies leave
// the array as it was; the last owner of each store frees it (checked by
// the sanitizer build).
TEST(SharedArray, CopiesAreReadAndWrittenFromManyThreads) {
  SharedArray1<int> rows;
  rows.assign(4096, 1);
  const SharedArray1<int>& original = rows;
  std::vector<std::thread> threads;
  std::vector<int> seen(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (std::size_t round = 0; round < 50; ++round) {
        SharedArray1<int> mine = original;
        SharedArray1<int> reader = mine;
        mine[round] = t + 2;
        if (std::as_const(reader)[round] == 1 && mine[round] == t + 2) ++seen[static_cast<std::size_t>(t)];
      }
    });
  for (std::thread& th : threads) th.join();
  for (int s : seen) EXPECT_EQ(s, 50);
  int sum = 0;
  for (int v : original) sum += v;
  EXPECT_EQ(sum, 4096);
  EXPECT_EQ(rows.use_count(), 1);
}

TEST(SharedArray, CopiesOfTheStateShareTheRows) {
  const GLOBAL s = krt_test::tabulated_r2();
  GLOBAL copy = s;
  EXPECT_EQ(copy.F.data(), s.F.data());
  EXPECT_EQ(copy.FDP_TABLE, s.FDP_TABLE);
  copy.F[2].DATA_F = 100;
  EXPECT_NE(copy.F.data(), s.F.data());
  EXPECT_EQ(s.F[2].DATA_F, 4);
  EXPECT_EQ(s.F.use_count(), 1);

  // The copies the integrals make for the sets of exponents of a search.
  GLOBAL g = krt_test::tabulated_r2();
  g.G = {RADIAL_TERM{}, krt_test::gaussian(1, real(0.5)), krt_test::gaussian(1, 2)};
  const std::vector<Array1<real>> betas = {{0, 1, 3}, {0, real(0.25), 5}, {0, 7, 8}};
  const std::vector<GLOBAL> copies = state_copies_with_betas(g, betas);
  ASSERT_EQ(copies.size(), betas.size());
  EXPECT_EQ(g.F.use_count(), 1 + static_cast<long>(betas.size()));
  for (std::size_t k = 0; k < copies.size(); ++k) {
    EXPECT_EQ(copies[k].F.data(), g.F.data());
    EXPECT_EQ(copies[k].G[1].BETA, betas[k][1]);
    EXPECT_EQ(copies[k].G[2].BETA, betas[k][2]);
  }
  EXPECT_EQ(g.G[1].BETA, real(0.5));
}

}  // namespace
}  // namespace krt
