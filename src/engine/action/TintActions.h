#pragma once
// Changing a node's colour: TintTo reaches a colour, TintBy adds signed
// amounts to each channel of the colour it starts from.

#include <cstdint>

#include "engine/action/ActionInterval.h"
#include "engine/core/Color.h"

namespace eng {

class TintTo : public ActionInterval {
 public:
  static RefPtr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  TintTo(float duration, Color3B color) : ActionInterval(duration), _end(color) {}
  TintTo* cloneImpl() const override { return new TintTo(_duration, _end); }

  Color3B _end;
  Color3B _start;
};

class TintBy : public ActionInterval {
 public:
  static RefPtr<TintBy> create(float duration, int16_t dr, int16_t dg, int16_t db);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  TintBy(float duration, int16_t dr, int16_t dg, int16_t db)
      : ActionInterval(duration), _dr(dr), _dg(dg), _db(db) {}
  TintBy* cloneImpl() const override { return new TintBy(_duration, _dr, _dg, _db); }

  int16_t _dr, _dg, _db;
  Color3B _start;
};

}  // namespace eng
