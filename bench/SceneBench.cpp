// Starting many objects at once, as a sign-in does with one row object per carried item: the first
// frame starts every component made, and a frame's cost should grow with their number, not its square.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/Scene.h"
#include "core/Text.h"

namespace {

class Started : public Component {
public:
    void Start() override { ++starts; }
    int starts = 0;
};

void BM_StartManyObjects(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        SceneObject& parent = scene->CreateObject("rows");
        scene->Build([&] {
            for (int i = 0; i < count; ++i) {
                SceneObject& row = scene->CreateObject("row", &parent);
                row.AddComponent<Started>();
                row.AddComponent<Text>();
            }
        });
        state.ResumeTiming();
        scene->Tick(static_cast<float>(Scene::FRAME_SECONDS));
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_StartManyObjects)
    ->RangeMultiplier(4)
    ->Range(1 << 8, 1 << 16)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
