#pragma once
// "NextConvertGuideNode": the take-over guide's step to its next open
// entry. Each guide view makes its own command over itself; the view
// offers the step through ConvertGuideStepper.

#include "app/CommandHandler/Command.h"

class ConvertGuideStepper {
public:
    virtual ~ConvertGuideStepper() = default;
    virtual void nextItem() = 0;
};

class CommandNextConvertGuideNode : public Command {
public:
    // The view is not owned.
    explicit CommandNextConvertGuideNode(ConvertGuideStepper* view);

    bool isExecutable() const override { return true; }
    std::string getDescription() const override;
    // The view's next entry; true.
    bool execute() override;

private:
    ConvertGuideStepper* m_view;
};
