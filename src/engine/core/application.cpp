/*
 * Backs App() with the Application object that Shared provides.
 */
#include "engine/core/application.h"

#include "engine/core/shared.h"

namespace engine {

Application& App() {
    return Shared<Application>();
}

}  // namespace engine
