#pragma once
// Thrown when the pipeline set-up is asked for something its scene does not provide (no shader
// list has woken, or a pipeline asset field is empty) or for a size of no area; nothing was
// changed.

#include <stdexcept>

namespace nolt {

class PipelineSetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace nolt
