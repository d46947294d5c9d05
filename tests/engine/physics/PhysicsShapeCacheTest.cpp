/*
 * Checks that bodies described in a plist come out of the cache with the shapes, materials and
 * limits the plist gives, and that bad input is left out with a log line. The fixture adds a
 * directory to the shared FileUtils search path, so tests can name files without one. A test loads
 * a file or an XML string into its own cache, then asks for a body by name or puts one on a node.
 * The last two tests let such a body fall in a stepped world and try the point parser by itself.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

using test::PhysicsTestScene;

// GoogleTest builds a new fixture object for each test, so every test starts with a newly
// constructed cache and has to load its own file.
class PhysicsShapeCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { FileUtils::getInstance()->addSearchPath(TG_SOURCE_DIR "/tests/fixtures/physics"); }
  // FileUtils is a singleton that outlives the test; without the reset the added search path would
  // still be there for the next one.
  void TearDown() override { FileUtils::getInstance()->reset(); }
  PhysicsShapeCache cache;
};

// The expected values mirror the crate entry in shapes.plist, so the two have to be changed
// together.
TEST_F(PhysicsShapeCacheTest, PolygonBodyCarriesEveryPropertyOfTheFile) {
  ASSERT_TRUE(cache.addShapesWithFile("shapes.plist"));
  RefPtr<PhysicsBody> body = cache.createBody("crate");
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->isDynamic());
  EXPECT_FALSE(body->isGravityEnabled());
  EXPECT_FALSE(body->isRotationEnabled());
  EXPECT_FLOAT_EQ(body->getLinearDamping(), 0.5f);
  EXPECT_FLOAT_EQ(body->getAngularDamping(), 2.f);
  EXPECT_FLOAT_EQ(body->getVelocityLimit(), 300.f);
  EXPECT_EQ(body->getAngularVelocityLimit(), PhysicsBody::kNoLimit);
  ASSERT_EQ(body->getShapes().size(), 2u);  // one shape per polygon
  // Both polygons must carry the same material, tag, group and masks, not just the first.
  for (const auto& shape : body->getShapes()) {
    EXPECT_EQ(shape->getKind(), PhysicsShape::Kind::Polygon);
    EXPECT_FLOAT_EQ(shape->getMaterial().density, 2.f);
    EXPECT_FLOAT_EQ(shape->getMaterial().restitution, 0.25f);
    EXPECT_FLOAT_EQ(shape->getMaterial().friction, 0.75f);
    EXPECT_EQ(shape->getTag(), 7);
    EXPECT_EQ(shape->getGroup(), -2);
    EXPECT_EQ(shape->getCategoryBitmask(), 2u);
    EXPECT_EQ(shape->getCollisionBitmask(), 0xFFFFFFFFu);
    EXPECT_EQ(shape->getContactTestBitmask(), 4u);
  }
  // The order of polygons is kept too: the square comes first, the triangle second. The mass check
  // below relies on the same two outlines.
  EXPECT_EQ(body->getShapes()[0]->getPoints().size(), 4u);
  EXPECT_EQ(body->getShapes()[1]->getPoints().size(), 3u);
  // density 2 x (40 x 40 + 10 x 10 / 2)
  EXPECT_FLOAT_EQ(body->getMass(), 2.f * (1600.f + 50.f));
}

TEST_F(PhysicsShapeCacheTest, CircleBodyHasItsRadiusAndOffset) {
  ASSERT_TRUE(cache.addShapesWithFile("shapes.plist"));
  RefPtr<PhysicsBody> body = cache.createBody("wheel");
  ASSERT_TRUE(body);
  EXPECT_FALSE(body->isDynamic());
  ASSERT_EQ(body->getShapes().size(), 1u);
  const PhysicsShape& circle = *body->getShapes()[0];
  EXPECT_EQ(circle.getKind(), PhysicsShape::Kind::Circle);
  EXPECT_FLOAT_EQ(circle.getRadius(), 12.f);
  EXPECT_EQ(circle.getCenter(), Vec2(4.f, -2.f));
}

// Lengths are divided by the factor and areas by its square. With 2, radius 12 becomes 6 and the
// centre (4, -2) becomes (2, -1), while the crate's area of 1650 shrinks to 412.5 and its mass to
// 825, as density stays 2.
TEST_F(PhysicsShapeCacheTest, ContentScaleFactorDividesCoordinates) {
  // Set before loading, which is the only order this test pins down.
  cache.setContentScaleFactor(2.f);
  ASSERT_TRUE(cache.addShapesWithFile("shapes.plist"));
  RefPtr<PhysicsBody> wheel = cache.createBody("wheel");
  EXPECT_FLOAT_EQ(wheel->getShapes()[0]->getRadius(), 6.f);
  EXPECT_EQ(wheel->getShapes()[0]->getCenter(), Vec2(2.f, -1.f));
  RefPtr<PhysicsBody> crate = cache.createBody("crate");
  EXPECT_FLOAT_EQ(crate->getMass(), 2.f * (1650.f / 4.f));
}

struct NameCase {
  const char* name;
  bool found;
};

// The fixture base brings the cache and the search path; WithParamInterface adds GetParam without
// a second Test base.
class PhysicsShapeNameTest : public PhysicsShapeCacheTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PhysicsShapeNameTest, SetBodyOnSpriteLooksTheNameUp) {
  ASSERT_TRUE(cache.addShapesWithFile("shapes.plist"));
  RefPtr<Node> sprite = Node::create();
  // The sprite starts with a body and an anchor that differ from the file's, so both a replacement
  // and an untouched sprite can be told apart afterwards.
  RefPtr<PhysicsBody> old = PhysicsBody::createCircle(3.f);
  sprite->setPhysicsBody(old);
  sprite->setAnchorPoint({0.f, 0.f});
  EXPECT_EQ(cache.setBodyOnSprite(GetParam().name, sprite), GetParam().found);
  if (GetParam().found) {
    EXPECT_NE(sprite->getPhysicsBody(), old.get());
    EXPECT_EQ(sprite->getPhysicsBody()->getShapes().size(), 2u);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.25f));
    // The test's own reference keeps the replaced body alive, so its link back to the node can
    // still be checked: it must be cleared.
    EXPECT_EQ(old->getNode(), nullptr);
  } else {
    EXPECT_EQ(sprite->getPhysicsBody(), old.get());
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.f, 0.f));
  }
}

// One .png ending is ignored in the lookup, but .png in the middle of a name is not, and upper and
// lower case count as different.
INSTANTIATE_TEST_SUITE_P(Names, PhysicsShapeNameTest,
                         ::testing::Values(NameCase{"crate", true}, NameCase{"crate.png", true},
                                           NameCase{"crate.png.bak", false}, NameCase{"Crate", false},
                                           NameCase{"barrel", false}, NameCase{"", false}));

TEST_F(PhysicsShapeCacheTest, WrongFormatLoadsNothing) {
  LogCapture capture;
  EXPECT_FALSE(cache.addShapesWithFile("format2.plist"));
  EXPECT_TRUE(cache.getBodyNames().empty());
  EXPECT_TRUE(capture.contains("format2.plist: format \"2\" is not supported"));
}

TEST_F(PhysicsShapeCacheTest, UnknownFixtureTypeStopsTheFileAtThatFixture) {
  LogCapture capture;
  // A file read in part still counts as loaded. The broken body stays in the cache with the one
  // shape read before the unknown fixture, which fits an index counted from zero in the message.
  EXPECT_TRUE(cache.addShapesWithFile("unknown_fixture.plist"));
  EXPECT_EQ(cache.getBodyNames(), (std::vector<std::string>{"a_first", "b_broken"}));
  EXPECT_EQ(cache.createBody("b_broken")->getShapes().size(), 1u);
  EXPECT_TRUE(capture.contains("fixture 1 of body \"b_broken\" has type \"CHAIN\""));
}

TEST_F(PhysicsShapeCacheTest, MissingOrBrokenFilesAddNothing) {
  LogCapture capture;
  EXPECT_FALSE(cache.addShapesWithFile("no_such.plist"));
  // The closing plist tag is left off on purpose. The second argument is the name the log line
  // uses, as there is no file.
  EXPECT_FALSE(cache.addShapesWithData("<plist><dict><key>a</key></dict>", "broken.plist"));
  EXPECT_TRUE(cache.getBodyNames().empty());
  EXPECT_TRUE(capture.contains("broken.plist: not a plist dictionary"));
}

TEST_F(PhysicsShapeCacheTest, BadPointsAreSkippedWithALogLine) {
  LogCapture capture;
  // One body holds every fault at once: an anchor without braces, a polygon with a letter for a
  // coordinate and one with two points. Only the middle polygon is sound, and it must survive its
  // neighbours.
  const char* xml =
      "<plist><dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict>"
      "<key>bodies</key><dict><key>odd</key><dict><key>anchorpoint</key><string>0.5 0.5</string>"
      "<key>fixtures</key><array><dict><key>fixture_type</key><string>POLYGON</string>"
      "<key>polygons</key><array>"
      "<array><string>{0, 0}</string><string>{10, 0}</string><string>{10, x}</string></array>"
      "<array><string>{0, 0}</string><string>{10, 0}</string><string>{10, 10}</string></array>"
      "<array><string>{0, 0}</string><string>{10, 0}</string></array>"
      "</array></dict></array></dict></dict></dict></plist>";
  ASSERT_TRUE(cache.addShapesWithData(xml, "odd.plist"));
  RefPtr<PhysicsBody> body = cache.createBody("odd");
  EXPECT_EQ(body->getShapes().size(), 1u);  // the broken and the two-point polygon are left out
  EXPECT_TRUE(capture.contains("odd.plist: body \"odd\" has a point that is not"));
  EXPECT_TRUE(capture.contains("anchor point that is not"));
}

TEST_F(PhysicsShapeCacheTest, BodyFromTheFileRestsOnTheFloorAtItsAnchor) {
  ASSERT_TRUE(cache.addShapesWithFile("shapes.plist"));
  PhysicsTestScene t({0.f, -500.f});
  // The box is 20 high and centred at -10, so the floor's surface lies at y = 0.
  RefPtr<PhysicsBody> floor = PhysicsBody::createBox({1000.f, 20.f});
  floor->setDynamic(false);
  t.addBodyNode(floor, {0.f, -10.f});
  RefPtr<Node> crate = Node::create();
  // The file's anchor is a quarter of the way up, so a height of 40 puts it 10 above the lower
  // edge.
  crate->setContentSize({40.f, 40.f});
  crate->setPosition(0.f, 50.f);
  t.scene->addChild(crate);
  ASSERT_TRUE(cache.setBodyOnSprite("crate", crate));
  // The file switches gravity off for the crate; without this line it would hang at y = 50.
  crate->getPhysicsBody()->setGravityEnable(true);
  t.run(2.f);
  // The lowest points lie 10 below the body's centre, which is the anchor.
  EXPECT_NEAR(crate->getPositionY(), 10.f, 0.5f);
  EXPECT_NEAR(crate->getBoundingBox().getMinY(), 0.f, 0.5f);
}

TEST(PhysicsPointStringTest, ReadsBracedPairsOnly) {
  struct Case {
    const char* text;
    bool ok;
    Vec2 point;
  };
  // Blanks around the numbers and braces are fine, and so are exponents. Text after the closing
  // brace is refused, and so are nan and 1e999, which is too large for a float.
  for (const Case& c : {Case{"{1, 2}", true, {1.f, 2.f}}, Case{" { -3.5 ,4e1 } ", true, {-3.5f, 40.f}},
                        Case{"{1,2", false, {}}, Case{"1, 2", false, {}}, Case{"{1 2}", false, {}},
                        Case{"{1, 2} x", false, {}}, Case{"{nan, 2}", false, {}}, Case{"{1e999, 2}", false, {}},
                        Case{"", false, {}}}) {
    Vec2 point;
    EXPECT_EQ(parsePointString(c.text, point), c.ok) << c.text;
    // The point is compared only on success; what a refused string leaves in it is not fixed here.
    if (c.ok) {
      EXPECT_EQ(point, c.point) << c.text;
    }
  }
}

}  // namespace
}  // namespace eng
