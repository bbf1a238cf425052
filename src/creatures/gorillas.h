#pragma once
#include "platform/scene/script.h"

namespace tv {

// Chapter 1's gorilla: dropped on the bar, it beats it lower with each landing and
// climbs back up; the third landing sinks it most. It dies of bees, bullets and lasers.
class Gorillas : public ComponentOf<Gorillas, Script> {
public:
    static constexpr std::string_view kType = "Gorillas";

    int toBar_no = 0;

    void describe(FieldVisitor& v) override;
    void onCollisionEnter(const Contact& c) override;
    void onTriggerEnter(const Contact& c) override;

    // How far the landing number n drives the bar down.
    static float barStep(int n);

private:
    void hitBar(Node& bar);
    void die(Node& by);
};

}  // namespace tv
