#include <map>

#include "chapters/chapter0/chapter0.h"
#include "chapters/chapter1/chapter1.h"
#include "chapters/chapter2/chapter2.h"
#include "chapters/chapter3/chapter3.h"
#include "chapters/chapter4/chapter4.h"
#include "chapters/chapter5/chapter5.h"
#include "chapters/chapter6/chapter6.h"
#include "frame/chapters.h"

namespace tv {

namespace {

// Adding a chapter is one row here and a folder of its own.
const std::map<int, const Chapter& (*)()> kChapters{
    {0, chapter0},
    {1, chapter1},
    {2, chapter2},
    {3, chapter3},  // chapter 3
    {4, chapter4},
    {5, chapter5},  // chapter 5
    {6, chapter6},  // chapter 6
};

}  // namespace

const Chapter* chapterFor(int levelNo) {
    auto it = kChapters.find(levelNo);
    return it == kChapters.end() ? nullptr : &it->second();
}

}  // namespace tv
