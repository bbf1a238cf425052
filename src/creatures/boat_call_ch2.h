#pragma once

namespace tv {

class Node;

// A lever of the lower cave has been knocked from the right side: it flips,
// takes the spent mark, and a second later the boat comes to the shore.
void callBoat(Node& lever);

}  // namespace tv
