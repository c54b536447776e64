#pragma once
// What the navigation manager needs of the application that holds it: the
// tax document and whether it was taken over from an earlier year, the
// observer of the tax data's root, the frame of the input dialogs, the
// partner-platform link and the help assistants. The application hands its
// host to the manager; the standard host has no document, observes
// nothing, has no frame, no link and no assistants, so a manager without
// one still finds, reaches and restores dialogs.

#include <memory>
#include <string>

class DMSingleNodeObserverAdapter;
class Node;
class TaxDocument;

class NavManHost {
public:
    virtual ~NavManHost();

    // The document the application holds now; null for none.
    virtual TaxDocument* currentDocument();
    // Whether the document was converted from an earlier year's file.
    virtual bool isConverted(TaxDocument* document);
    // Watches the root of the tax data for changes that call for the
    // deferred refresh; null: nothing watches.
    virtual std::unique_ptr<DMSingleNodeObserverAdapter> observeDataRoot(Node* root);
    // Brings the frame of the input dialogs forward; false without one.
    virtual bool activateTaxFrame();
    // Refreshes the guide through data taken over from the previous year,
    // when the main window shows it.
    virtual void refreshConvertGuide();
    // Whether the partner-platform link is on (its start topic then wins).
    virtual bool isPartnerLinkEnabled();
    // Shows the help assistant of the topic modally, unless the user has
    // switched it off; whether it was shown.
    virtual bool showHelpAssistent(const std::string& topic);

    // The host that answers as described above.
    static NavManHost& standard();
};
