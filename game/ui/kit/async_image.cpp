/*
 * Shows a sprite that is either handed over directly or loaded by address, and releases the held
 * address when it is replaced or the component is destroyed. Both setters raise a shared
 * generation number, so a load that has been overtaken cannot change the picture.
 */
#include "game/ui/kit/async_image.h"

#include "engine/ui/graphic.h"
#include "game/core/platform/asset_loader.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

void AsyncImage::Awake()
{
    // A picture may be set before Awake runs, and _initialized keeps it from being hidden here.
    if (!_initialized && _image != nullptr && !_image->sprite())
        _image->SetEnabled(false);
}

void AsyncImage::OnDestroy()
{
    _load.Dispose();
    if (!_imageAddress.empty())
        AssetLoader::Release(world(), _imageAddress);
    _imageAddress.clear();
}

void AsyncImage::SetImage(Engine::SpritePtr sprite)
{
    ++_generation;
    _load.Clear();
    if (!_imageAddress.empty())
        AssetLoader::Release(world(), _imageAddress);
    _imageAddress.clear();
    if (_image == nullptr)
        return;
    _image->SetSprite(std::move(sprite));
    _initialized = true;
    _image->SetEnabled(true);
}

UiTask AsyncImage::SetImage(const std::string& address)
{
    if (address == _imageAddress)
        return UiTask::Done();
    if (!_imageAddress.empty())
    {
        // The old picture is hidden before its address is released, so it is not displayed while
        // the new one loads.
        if (_image != nullptr)
            _image->SetEnabled(false);
        AssetLoader::Release(world(), _imageAddress);
    }
    // Stored before the load finishes, so a later change or OnDestroy releases this address too.
    _imageAddress = address;
    // No address, no picture: nothing to load.
    if (address.empty())
    {
        ++_generation;
        _load.Clear();
        return UiTask::Done();
    }
    // Only the newest load may show its picture.
    const std::uint64_t generation = ++_generation;
    _load.Clear();
    UiTask task;
    const Engine::Ref<Engine::Component> self(this);
    AssetLoader::LoadSprite(world(), address)
        .Subscribe(
            [this, self, generation, task](const Engine::SpritePtr& sprite) mutable
            {
                // The reference is tested first, as the other members may be read only while the
                // component exists. If A was requested as generation 1 and B as 2, a late result
                // for A fails the comparison.
                if (self.Get() != nullptr && generation == _generation && _image != nullptr)
                {
                    _image->SetSprite(sprite);
                    _image->SetEnabled(true);
                    _initialized = true;
                }
                task.Complete();
            },
            [task](std::exception_ptr error) mutable { task.Fail(error); })
        .AddTo(_load);
    return task;
}

void AsyncImage::Load(const LayoutFields& f)
{
    _image = f.Has("_image") ? f.Ref<Engine::Image>("_image") : GetComponent<Engine::Image>();
}

}  // namespace Ostrik::UI
