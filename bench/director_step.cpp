// One director frame over a scene of animated nodes, without a renderer: action stepping,
// easing, transform updates and the visit. The "per_node" counter is the time per animated
// node per frame.
#include <benchmark/benchmark.h>

#include "core/Actions.h"
#include "core/Director.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "nodes/Layer.h"

using namespace engine;

static void DirectorStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        node->setContentSize({40, 40});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(static_cast<float>(i % 40) * 20, static_cast<float>(i / 40) * 20);
        layer->addChild(node, i % 3);
        // Staggered durations so the nodes are at different points of their cycles.
        const float leg = 0.4f + 0.01f * static_cast<float>(i % 17);
        node->runAction(RepeatForever::create(
            Sequence::create({EaseInOut::create(MoveBy::create(leg, {12, 0}), 2),
                              EaseSineInOut::create(ScaleTo::create(leg, 0.9f)),
                              EaseBackOut::create(MoveBy::create(leg, {-12, 0})),
                              EaseSineInOut::create(ScaleTo::create(leg, 1))})));
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
    }
    state.counters["per_node"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    director->reset();
}
BENCHMARK(DirectorStep)->Arg(2000)->Unit(benchmark::kMicrosecond);
