#pragma once

#include <string>

namespace Engine
{

class IClipboard
{
public:
    virtual ~IClipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
};

// Holds the text in the process; a device back end hands it to the system clipboard.
class LocalClipboard final : public IClipboard
{
public:
    void SetText(const std::string& text) override { _text = text; }
    std::string Text() const override { return _text; }

private:
    std::string _text;
};

}  // namespace Engine
