#pragma once
// Which parts of a drawing a set of its pictures leaves out. A picture takes
// a part with everything nested in it (the whole drawing when it names no
// part) but the parts it draws "without"; a consumer that shows a vehicle
// (a carousel skin) must take every part that draws something on the
// drawing's canvas, or the child sees a fire truck without its cannon.
// (Only parts are looked at: the library draws everything inside one.)

#include <string>
#include <vector>

#include "assetc/VehicleDrawing.h"

namespace assetc {

// The outermost parts that none of `taken` draws and that show on the
// canvas (drawn without their parts that are taken), in document order.
// Every reference must name `drawing`.
std::vector<std::string> visiblePartsLeftOut(const VehicleDrawing& drawing, const std::vector<PictureReference>& taken,
                                             const std::string& namedBy);

}  // namespace assetc
