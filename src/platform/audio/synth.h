#pragma once
#include <cstddef>
#include <vector>

#include "platform/audio/recipe.h"

namespace tv {

// Renders a recipe at kSampleRate: the layers are summed at their offsets.
// Pure and deterministic: the same recipe always gives the same samples.
std::vector<float> synthesize(const ClipRecipe& recipe);

// The recipe's length in seconds (its own, or where its last layer ends).
double recipeLength(const ClipRecipe& recipe);

// How many samples synthesize() gives for the recipe, without making them.
std::size_t sampleCount(const ClipRecipe& recipe);

}  // namespace tv
