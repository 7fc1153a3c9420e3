#pragma once
// The windows of the forms that a family's modules show (the food-waste
// converter's two grids, the blowers' diffuser rows), by the form's type: the
// family's window part attaches one for each of its forms at start-up
// (AttachFamilyWindows), and a module shows its form through the slot without
// the framework naming the family's types. A program without windows (a batch,
// a coupled run) attaches none: the form is then not shown, which the module
// takes as a Cancel.

#include <functional>
#include <map>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace velda::frontend {

class FormWindows {
public:
    // The window shown for every form of type Form (true once shown); replaces one attached before.
    template <class Form>
    void Attach(std::function<bool(Form&)> window)
    {
        windows_[std::type_index(typeid(Form))] = [window = std::move(window)](void* form) {
            return window(*static_cast<Form*>(form));
        };
    }

    // Shows the form in its window: false when none is attached or it was not shown.
    template <class Form>
    bool Show(Form& form) const
    {
        const auto found = windows_.find(std::type_index(typeid(Form)));
        return found != windows_.end() && found->second(&form);
    }

private:
    std::map<std::type_index, std::function<bool(void*)>> windows_;
};

}  // namespace velda::frontend
