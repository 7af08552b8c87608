// Changing the text of a 16-character TrueType label with an outline, as a counting score does:
// setString and the next draw on the null render device, once the label's glyphs are known.
// Counters: heap allocations (operator new and malloc) per change. When every label rendered its
// whole text into a texture of its own, a change took about 1.5 ms and 51 allocations here (llvmpipe
// machine under load); drawn from the glyph atlas it takes about 6 to 8 us and no allocation.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Context.h"
#include "engine/io/Files.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace eng;

void BM_LabelTextChange(benchmark::State& state) {
  context().files().setResourceRoot(WP_ASSET_DIR);
  Renderer& renderer = context().renderer();
  RefPtr<Label> label = Label::createWithTTF({"font_kronika.ttf", 32, 3}, "");
  label->enableOutline({190, 95, 3, 255}, 3);
  const std::string texts[] = {"Score 0001234567", "Score 0007654321"};
  const auto change = [&](int i) {
    label->setString(texts[i & 1]);
    label->visit(renderer, Mat4::IDENTITY, 0);
    renderer.render(640, 960);
  };
  change(0);
  change(1);
  context().autoreleasePool().drain();
  int i = 0;
  const uint64_t before = AllocationCount();
  for (auto _ : state) change(i++);
  state.counters["allocs_per_change"] = double(AllocationCount() - before) / double(i);
}
BENCHMARK(BM_LabelTextChange)->Unit(benchmark::kMicrosecond);

}  // namespace
