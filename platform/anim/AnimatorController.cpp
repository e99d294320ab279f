/*
 * Turns a parsed controller file into the tables that Animator runs, and answers lookups by name
 * in them. ReadController takes parameters, then states, then transitions, because a transition's
 * names are replaced by indices into the first two lists as it is read. The reader's methods
 * append to a controller under construction and return false at the first error, with a
 * description of the place. The caller's object is assigned only when the whole file has been
 * accepted. Clips stay as paths here, with their pointers still null.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>

#include "platform/anim/DataErrors.h"
#include "platform/engine/FieldCodec.h"

namespace kp {

// The state's own "loop" wins over the clip's wrap: a looping clip under "loop": false holds its
// last pose. Without "loop", a clip set to Once becomes ClampForever as well, and other modes pass
// through.
WrapMode AnimatorStateDesc::Wrap() const {
  if (loopGiven) return loop ? WrapMode::Loop : WrapMode::ClampForever;
  if (!clip || clip->wrap == WrapMode::Once) return WrapMode::ClampForever;
  return clip->wrap;
}

// Returns the position in file order, or -1. Animator uses the same number for its bindings and
// event warnings, so the list must not be reordered once a player has loaded it.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// The result also indexes the player's stored values, so parameter order has to stay fixed after
// loading.
int AnimatorController::FindParam(std::string_view name) const {
  for (size_t i = 0; i < params.size(); ++i)
    if (params[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

class ControllerReader : public DataErrors {
 public:
  using DataErrors::DataErrors;

  // Appends one parameter to `c` if it is valid. The place text starts as the index and gains the
  // name once that is known, so later errors show both.
  bool ReadParam(const Value& v, size_t index, AnimatorController& c) {
    std::string where = "parameter " + std::to_string(index);
    if (v.kind != Value::Kind::Map) return Fail(where, "", codec::Expected("an object", v));
    if (!OnlyKnown(v, where, {"name", "type", "default"})) return false;
    AnimatorParam p;
    if (!OptionalText(v, where, "name", p.name)) return false;
    if (p.name.empty()) return Fail(where, "name", "missing");
    where += " \"" + p.name + "\"";
    // A second one could never be reached, as FindParam stops at the first match.
    if (c.FindParam(p.name) >= 0) return Fail(where, "name", "a second parameter of that name");
    const Value* type = v.Find("type");
    if (!type) return Fail(where, "type", "missing");
    const std::string& t = type->text;
    // The kind is tested along with the text, so a value that is not a string falls through to the
    // error.
    bool text = type->kind == Value::Kind::String;
    if (text && t == "bool")
      p.type = AnimParamType::Bool;
    else if (text && t == "trigger")
      p.type = AnimParamType::Trigger;
    else if (text && t == "int")
      p.type = AnimParamType::Int;
    else if (text && t == "float")
      p.type = AnimParamType::Float;
    else
      return Fail(where, "type",
                  codec::Expected("\"bool\", \"trigger\", \"int\" or \"float\"", *type));
    if (const Value* d = v.Find("default")) {
      if (p.type == AnimParamType::Trigger)
        return Fail(where, "default", "a trigger has no default");
      if (p.type == AnimParamType::Bool) {
        if (d->kind != Value::Kind::Bool)
          return Fail(where, "default", codec::Expected("true or false", *d));
        // The same 1 and 0 that SetBool stores and ReadCondition compares with.
        p.defaultValue = d->boolean ? 1 : 0;
      } else {
        float f = 0;
        if (!Number(*d, where, "default", f)) return false;
        // 3 passes, 2.5 does not. The bound of two thousand million keeps the value within a
        // 32-bit int, which GetInteger casts it back to.
        if (p.type == AnimParamType::Int && (f != std::floor(f) || std::fabs(f) > 2e9f))
          return Fail(where, "default",
                      codec::Expected(codec::WholeRange(-2000000000, 2000000000).c_str(), *d));
        p.defaultValue = f;
      }
    }
    c.params.push_back(std::move(p));
    return true;
  }

  // Appends one state to `c`. An absent "clip" leaves an empty path and an absent "speed" leaves
  // 1.
  bool ReadState(const Value& v, size_t index, AnimatorController& c) {
    std::string where = "state " + std::to_string(index);
    if (v.kind != Value::Kind::Map) return Fail(where, "", codec::Expected("an object", v));
    if (!OnlyKnown(v, where, {"name", "clip", "speed", "loop"})) return false;
    AnimatorStateDesc s;
    if (!OptionalText(v, where, "name", s.name)) return false;
    if (s.name.empty()) return Fail(where, "name", "missing");
    where += " \"" + s.name + "\"";
    // Transitions and Play find a state by name alone, so names must be unique.
    if (c.FindState(s.name) >= 0) return Fail(where, "name", "a second state of that name");
    if (!OptionalText(v, where, "clip", s.clipPath)) return false;
    if (const Value* sp = v.Find("speed"); sp && !Number(*sp, where, "speed", s.speed))
      return false;
    if (const Value* l = v.Find("loop")) {
      if (l->kind != Value::Kind::Bool)
        return Fail(where, "loop", codec::Expected("true or false", *l));
      // Presence is kept apart from the value, since "loop": false overrides the clip's wrap while
      // a missing "loop" leaves it in charge.
      s.loopGiven = true;
      s.loop = l->boolean;
    }
    c.states.push_back(std::move(s));
    return true;
  }

  // Fills `out` from one condition. The parameters must already be in `c`, because both the index
  // and the check of the comparison against the type come from there.
  bool ReadCondition(const Value& v, const std::string& where, size_t index,
                     const AnimatorController& c, AnimatorCondition& out) {
    std::string item = "item " + std::to_string(index) + ": ";
    if (v.kind != Value::Kind::Map)
      return Fail(where, "conditions", item + codec::Expected("an object", v));
    const Value* name = v.Find("param");
    if (!name || name->kind != Value::Kind::String)
      return Fail(
          where, "conditions",
          item + "\"param\": " + (name ? codec::Expected("a parameter name", *name) : "missing"));
    out.param = c.FindParam(name->text);
    if (out.param < 0)
      return Fail(where, "conditions", item + "no parameter \"" + name->text + "\"");
    AnimParamType type = c.params[static_cast<size_t>(out.param)].type;
    // The order must match the first four values of AnimatorCondition::Op, as the loop casts the
    // position: "greater" at 2 becomes Op::Greater.
    const char* ops[] = {"equals", "notEquals", "greater", "less"};
    const Value* operand = nullptr;
    int found = 0;
    for (int i = 0; i < 4; ++i)
      if (const Value* x = v.Find(ops[i]))
        operand = x, out.op = static_cast<AnimatorCondition::Op>(i), ++found;
    // Counting entries also catches unknown keys: "param" with "equals" gives 2 = 1 + 1, while
    // "param" with a misspelt "equal" gives 2 against 1 + 0 and is refused.
    if (v.entries.size() != static_cast<size_t>(1 + found) || found > 1)
      return Fail(where, "conditions",
                  item +
                      "expected \"param\" and at most one of \"equals\", \"notEquals\", "
                      "\"greater\", \"less\"");
    std::string param = "\"" + name->text + "\"";
    if (type == AnimParamType::Trigger) {
      if (operand)
        return Fail(where, "conditions", item + "trigger " + param + " takes no comparison");
      // Set explicitly, since with no operand `op` still holds its default, Equals.
      out.op = AnimatorCondition::Op::TriggerSet;
      return true;
    }
    if (!operand) return Fail(where, "conditions", item + param + " needs a comparison");
    if (type == AnimParamType::Bool) {
      // "notEquals" is refused for a bool; the opposite value under "equals" says the same.
      if (out.op != AnimatorCondition::Op::Equals || operand->kind != Value::Kind::Bool)
        return Fail(where, "conditions",
                    item + "bool " + param + ": expected \"equals\": true or false");
      out.value = operand->boolean ? 1 : 0;
      return true;
    }
    if (operand->kind != Value::Kind::Number)
      return Fail(where, "conditions", item + param + ": " + codec::Expected("a number", *operand));
    // An int may be compared with a fraction: "greater" 2.5 holds from 3 up.
    out.value = operand->number;
    return true;
  }

  bool ReadTransition(const Value& v, size_t index, AnimatorController& c) {
    std::string where = "transition " + std::to_string(index);
    if (v.kind != Value::Kind::Map) return Fail(where, "", codec::Expected("an object", v));
    if (!OnlyKnown(v, where, {"from", "to", "conditions", "exitTime"})) return false;
    AnimatorTransition t;
    std::string from, to;
    if (!OptionalText(v, where, "from", from) || !OptionalText(v, where, "to", to)) return false;
    if (from.empty()) return Fail(where, "from", "missing");
    if (to.empty()) return Fail(where, "to", "missing");
    where += " \"" + from + "\" -> \"" + to + "\"";
    // -1 means any state here, but FindState also returns it for an unknown name, so the next line
    // looks at the text again to tell them apart. A state actually named "*" cannot be singled out
    // as a source.
    t.from = from == "*" ? -1 : c.FindState(from);
    if (from != "*" && t.from < 0) return Fail(where, "from", "no state \"" + from + "\"");
    t.to = c.FindState(to);
    if (t.to < 0) return Fail(where, "to", "no state \"" + to + "\"");
    if (const Value* conds = v.Find("conditions")) {
      if (conds->kind != Value::Kind::Array)
        return Fail(where, "conditions", codec::Expected("a list", *conds));
      t.conditions.resize(conds->items.size());
      for (size_t i = 0; i < conds->items.size(); ++i)
        if (!ReadCondition(conds->items[i], where, i, c, t.conditions[i])) return false;
    }
    if (const Value* e = v.Find("exitTime")) {
      if (!Number(*e, where, "exitTime", t.exitTime)) return false;
      if (t.exitTime < 0) return Fail(where, "exitTime", codec::Expected("0 or more", *e));
      // A separate flag is needed because 0 is a valid exit time.
      t.hasExitTime = true;
    }
    // An empty condition list always holds, so without an exit time such a transition would fire
    // as soon as its source state was current. A written but empty "conditions" list counts as
    // none.
    if (t.conditions.empty() && !t.hasExitTime)
      return Fail(where, "", "a transition needs conditions or an exit time");
    // File order is kept, and it decides which of several ready transitions fires.
    c.transitions.push_back(std::move(t));
    return true;
  }
};

}  // namespace

bool ReadController(const Value& v, const std::string& file, AnimatorController& out,
                    std::string* error) {
  ControllerReader r(file, error);
  // Built in a local, so a failure halfway leaves `out` as it was.
  AnimatorController c;
  c.file = file;
  if (v.kind != Value::Kind::Map) return r.Fail("", "", codec::Expected("a controller object", v));
  if (!r.OnlyKnown(v, "", {"default", "parameters", "states", "transitions"})) return false;
  // Parameters and states first: transitions name them.
  if (const Value* ps = v.Find("parameters")) {
    if (ps->kind != Value::Kind::Array)
      return r.Fail("", "parameters", codec::Expected("a list", *ps));
    for (size_t i = 0; i < ps->items.size(); ++i)
      if (!r.ReadParam(ps->items[i], i, c)) return false;
  }
  const Value* ss = v.Find("states");
  // At least one state is required, which makes the initial default index 0 valid when "default"
  // is absent.
  if (!ss || ss->kind != Value::Kind::Array || ss->items.empty())
    return r.Fail("", "states",
                  ss ? codec::Expected("a list of at least one state", *ss) : "missing");
  for (size_t i = 0; i < ss->items.size(); ++i)
    if (!r.ReadState(ss->items[i], i, c)) return false;
  if (const Value* d = v.Find("default")) {
    if (d->kind != Value::Kind::String)
      return r.Fail("", "default", codec::Expected("a state name", *d));
    // Looked up after the states have been read; before that no name would be found.
    c.defaultState = c.FindState(d->text);
    if (c.defaultState < 0) return r.Fail("", "default", "no state \"" + d->text + "\"");
  }
  if (const Value* ts = v.Find("transitions")) {
    if (ts->kind != Value::Kind::Array)
      return r.Fail("", "transitions", codec::Expected("a list", *ts));
    for (size_t i = 0; i < ts->items.size(); ++i)
      if (!r.ReadTransition(ts->items[i], i, c)) return false;
  }
  out = std::move(c);
  return true;
}

}  // namespace kp
