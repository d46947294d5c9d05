// A quad added from corners and a transform lands in the queue exactly as
// the same quad mapped by hand and added whole: same vertices, indices and
// commands, joined to the last command or not, kept or left out by the view
// and the clip alike.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/DrawQueue.h"

namespace eng {
namespace {

// A box 8 wide and 4 high centred on the origin, so a case's translation is where the quad's
// centre lands, with its edges 4 and 2 away.
const Vec2 kCorners[4] = {{-4, -2}, {4, -2}, {4, 2}, {-4, 2}};
const Vec2 kUvs[4] = {{0.f, 0.5f}, {0.25f, 0.5f}, {0.25f, 0.f}, {0.f, 0.f}};
// Four different channel values, so two swapped channels fail the comparison.
const Color4B kColor{200, 100, 50, 128};

struct QuadCase {
  const char* name;
  std::function<void(DrawQueue&)> before;  // what the queue holds already
  // This includes what before left there, so a quad that joins a command or is left out does not
  // raise the count.
  size_t commandsAfter;                    // what it holds after the quad
  AffineTransform toWorld;
  BlendMode blend = BlendMode::Normal;
  float globalZ = 0.f;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's bytes.
void PrintTo(const QuadCase& c, std::ostream* os) { *os << c.name; }

void addSquare(DrawQueue& queue, BlendMode blend, float globalZ) {
  const Vertex quad[4] = {{{0, 0}, {0, 1}, {}}, {{10, 0}, {1, 1}, {}}, {{10, 10}, {1, 0}, {}}, {{0, 10}, {0, 0}, {}}};
  queue.addQuad(nullptr, quad, blend, globalZ);
}

const Rect kView(0, 0, 100, 100);

// With the view starting at x = 0, a centre at x = -3 puts the quad from -7 to 1, so a strip one
// unit wide keeps it, while -5 puts it from -9 to -1 and out. In both clip cases the quad spans x
// from 26 to 34: a clip ending at 20 leaves it out, and one ending at 50 keeps it but needs a
// second command, because the earlier square was added under no clip.
const QuadCase kCases[] = {
    {"IntoAnEmptyQueue", [](DrawQueue&) {}, 1, AffineTransform::translation(30, 40)},
    {"JoinsTheLastCommandOfTheSameState", [](DrawQueue& q) { addSquare(q, BlendMode::Normal, 0.f); }, 1,
     AffineTransform{0.f, 2.f, -1.5f, 0.f, 50.f, 20.f}},
    {"StartsACommandAfterAnotherBlend", [](DrawQueue& q) { addSquare(q, BlendMode::Additive, 0.f); }, 2,
     AffineTransform::translation(30, 40)},
    {"StartsACommandAfterAnotherZ", [](DrawQueue& q) { addSquare(q, BlendMode::Normal, 0.f); }, 2,
     AffineTransform::translation(30, 40), BlendMode::Normal, 2.f},
    {"KeptWhereItOverlapsTheView",
     [](DrawQueue& q) {
       q.setView(&kView);
       addSquare(q, BlendMode::Normal, 0.f);
     },
     1, AffineTransform::translation(-3, 50)},
    {"LeftOutOfTheView",
     [](DrawQueue& q) {
       q.setView(&kView);
       addSquare(q, BlendMode::Normal, 0.f);
     },
     1, AffineTransform::translation(-5, 50)},
    {"LeftOutOfTheClip",
     [](DrawQueue& q) {
       q.setView(&kView);
       q.pushClip(Rect(0, 0, 20, 20));
     },
     0, AffineTransform::translation(30, 10)},
    {"UnderAClip",
     [](DrawQueue& q) {
       addSquare(q, BlendMode::Normal, 0.f);
       q.pushClip(Rect(0, 0, 50, 50));
     },
     2, AffineTransform::translation(30, 10)},
};

class DrawQueueTransformedQuadTest : public ::testing::TestWithParam<QuadCase> {};

TEST_P(DrawQueueTransformedQuadTest, MatchesTheQuadMappedByHand) {
  const QuadCase& c = GetParam();
  DrawQueue byHand, transformed;
  // The setup runs once on each queue, so both start from the same state and differ only in how
  // the last quad is added.
  c.before(byHand);
  c.before(transformed);
  Vertex quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = {c.toWorld.apply(kCorners[i]), kUvs[i], kColor};
  byHand.addQuad(nullptr, quad, c.blend, c.globalZ);
  transformed.addTransformedQuad(nullptr, c.toWorld, kCorners, kUvs, kColor, c.blend, c.globalZ);

  EXPECT_EQ(transformed.commands().size(), c.commandsAfter);
  EXPECT_EQ(transformed.indices(), byHand.indices());
  EXPECT_EQ(transformed.unseenCount(), byHand.unseenCount());
  // The loop below indexes both lists by byHand's size, so a mismatch has to stop the test here.
  ASSERT_EQ(transformed.vertices().size(), byHand.vertices().size());
  for (size_t i = 0; i < byHand.vertices().size(); ++i) {
    const Vertex& a = transformed.vertices()[i];
    const Vertex& e = byHand.vertices()[i];
    EXPECT_TRUE(a.position == e.position && a.uv == e.uv && a.color == e.color) << "vertex " << i;
  }
  ASSERT_EQ(transformed.commands().size(), byHand.commands().size());
  for (size_t i = 0; i < byHand.commands().size(); ++i) {
    const DrawCommand& a = transformed.commands()[i];
    const DrawCommand& e = byHand.commands()[i];
    EXPECT_TRUE(a.texture == e.texture && a.blend == e.blend && a.globalZ == e.globalZ &&
                a.sequence == e.sequence && a.firstIndex == e.firstIndex && a.indexCount == e.indexCount &&
                a.clipIndex == e.clipIndex)
        << "command " << i << ": first " << a.firstIndex << " count " << a.indexCount << " (by hand "
        << e.firstIndex << ", " << e.indexCount << ")";
  }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Quads, DrawQueueTransformedQuadTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
