// pack_segments FILE [LEVEL...]: compresses the bytes of FILE (a tar of a payload, say) as one
// CompressedResource at each level (default 1 6 9 12), once whole as a single libdeflate
// compression and once in the segments the packer uses above its whole-compression limit, and
// prints sizes and times of both: what the segment length costs and gains.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/format/compressed_resource.h"
#include "common/format/resource_packer.h"

namespace {

// Counts what the packer writes, and keeps nothing.
class CountingSink final : public common::ByteSink {
 public:
  void Write(common::ByteView bytes) override { count += bytes.size(); }
  std::uint64_t count = 0;
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pack_segments FILE [LEVEL...]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const common::Bytes payload{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<int> levels;
  for (int i = 2; i < argc; ++i)
    levels.push_back(std::stoi(argv[i]));
  if (levels.empty())
    levels = {1, 6, 9, 12};
  std::printf("%zu bytes; segments of %zu MiB\n", payload.size(), common::kPackSegmentLength >> 20);
  std::printf("%5s %14s %9s %14s %9s %10s %9s %9s\n", "level", "whole (bytes)", "time (s)",
              "segments", "time (s)", "1 thread", "size +%", "speed-up");
  for (const int level : levels) {
    auto start = std::chrono::steady_clock::now();
    const std::size_t whole = common::PackResource(payload, level).size();
    const double wholeTime = Seconds(start);
    double times[2] = {};
    std::uint64_t sizes[2] = {};
    for (const unsigned threads : {0u, 1u}) {
      CountingSink out;
      start = std::chrono::steady_clock::now();
      common::ResourcePacker packer(payload.size(), common::Compression::Zlib(level), out,
                                    {.WholeLimit = 0, .Threads = threads});
      packer.Write(payload);
      packer.Finish();
      times[threads] = Seconds(start);
      sizes[threads] = out.count;
    }
    std::printf("%5d %14zu %9.2f %14llu %9.2f %10.2f %9.3f %9.2f\n", level, whole, wholeTime,
                static_cast<unsigned long long>(sizes[0]), times[0], times[1],
                100.0 * (static_cast<double>(sizes[0]) / static_cast<double>(whole) - 1),
                wholeTime / times[0]);
  }
  return 0;
}
