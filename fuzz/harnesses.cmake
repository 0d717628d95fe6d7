# The fuzz harnesses, fuzz/fuzz_<name>.cpp, each with its seed corpus in
# fuzz/corpus/<name>/: read by the libFuzzer build (fuzz/CMakeLists.txt) and
# by the suite's replay of the corpus (tests/CMakeLists.txt).
set(VQB_FUZZ_HARNESSES
  segment_samplers segment_measures path_samplers quad_chain
  stepped_plotters rect_walk radial burst round_rect)
