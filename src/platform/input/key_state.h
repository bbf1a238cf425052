#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace tv {

// Which named keys are held, and which went down or up since the frame began.
class KeyState {
public:
    void press(std::string_view name);
    void release(std::string_view name);
    void beginFrame();

    bool held(std::string_view name) const { return held_.contains(name); }
    bool pressed(std::string_view name) const { return pressed_.contains(name); }
    bool released(std::string_view name) const { return released_.contains(name); }

    // -1, 0 or +1 from the keys of a named axis; 0 for a name that is no axis.
    float axis(std::string_view name) const;
    static bool isAxis(std::string_view name);

private:
    using Names = std::set<std::string, std::less<>>;
    Names held_, pressed_, released_;
};

}  // namespace tv
