#pragma once
// The slow part of building the home scene, done ahead in small pieces:
// decoding the pictures its documents name and reading its skeletons.
// The loading scene runs one piece per frame while its bar fills, so the
// tick that builds the home scene only assembles what is ready. Pictures
// go into the texture cache (which keeps them); the skeletons' data is
// held here, and the home scene's skeletons take it from the skeleton
// cache while this object still lives.

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

struct SkeletonFiles {
  const char* json;
  const char* atlas;
};

// The home scene's documents and skeletons (ChooseScene builds from these).
inline constexpr const char* kHomeDocument = "res/Home.csb";
inline constexpr const char* kHomeBottomDocument = "res/BottomLayer.csb";
inline constexpr SkeletonFiles kSunSkeleton{"res/Spine/sun.json", "res/Spine/sun.atlas"};
// The first eleven vehicles of the carousel, then the other six.
inline constexpr SkeletonFiles kFirstVehicleSkeletons{"res/Spine/car.json", "res/Spine/car.atlas"};
inline constexpr SkeletonFiles kSecondVehicleSkeletons{"res/Spine/car_v2.json", "res/Spine/car_v2.atlas"};

class ChooseScenePreload {
 public:
  // Reads the home documents to list the pieces; cheap (they are small).
  ChooseScenePreload();

  // Makes the next piece; false when none was left.
  bool step();
  bool isDone() const { return _next >= pieceCount(); }
  size_t pieceCount() const { return _pictures.size() + std::size(kSkeletons); }

 private:
  static constexpr SkeletonFiles kSkeletons[] = {kSunSkeleton, kFirstVehicleSkeletons, kSecondVehicleSkeletons};

  std::vector<std::string> _pictures;  // picture files the home documents name, each once
  size_t _next = 0;
  std::vector<eng::SkeletonDataPtr> _skeletons;
};
