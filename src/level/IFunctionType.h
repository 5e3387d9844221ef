#pragma once
// Something that carries out one configured action when asked.
namespace Skraal {

class IFunctionType {
  public:
    virtual ~IFunctionType() = default;
    virtual void Do() = 0;
};

}  // namespace Skraal
