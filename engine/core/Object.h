#pragma once
// Base of everything a Ref<T> can point at (entities and components). Each object owns a life
// token; handles hold a weak reference to it, so they read as empty once the object is gone.

#include <memory>

namespace engine {

class Object {
public:
    Object() : life(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<char> LifeToken() const { return life; }

private:
    std::shared_ptr<char> life;
};

}  // namespace engine
