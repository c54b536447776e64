#pragma once
// The registry through which the data model reaches its host's user
// interface. The host sets the pointers at start-up and keeps the objects
// alive; each is null while none is registered, and callers then answer
// without asking anyone.

class DMPasswordInterface;
class DMFileDialogInterface;
class DMMessageBoxInterface;
class DMProgressBoxInterface;
class DMListWindowInterface;

class DMUIManager {
public:
    static DMPasswordInterface* sm_passwordInterface;
    static DMFileDialogInterface* sm_fileDialogInterface;
    static DMMessageBoxInterface* sm_messageBoxInterface;
    static DMProgressBoxInterface* sm_progressBoxInterface;
    static DMListWindowInterface* sm_listWindowInterface;
};
