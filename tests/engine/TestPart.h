#pragma once
// A test component with a field of every kind; registered in template_test.cpp.

#include <string>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Registry.h"

class TestPart : public kp::Component {
  KP_COMPONENT(TestPart)
  std::string label;
  int count = 0;
  float speed = 0;
  bool flag = false;
  kp::Vec3 offset;
  kp::Color tint, shade;
  std::vector<int> list;
  kp::TemplateRef spawn;
  kp::Ptr<kp::Object> target;
  kp::Ptr<TestPart> peer;
};
