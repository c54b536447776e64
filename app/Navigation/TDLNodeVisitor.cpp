/*
 * Each kind-specific Visit of cTDLNodeVisitorAnyKind upcasts the node and calls the generic
 * Visit(cTDLNode*), so a derived visitor overrides only the kinds it treats differently.
 */
#include "app/Navigation/TDLNodeVisitor.h"

#include "app/Navigation/TDLNodeGuide.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLRoot.h"

void cTDLNodeVisitorAnyKind::Visit(cTDLRoot* node) { Visit(static_cast<cTDLNode*>(node)); }
void cTDLNodeVisitorAnyKind::Visit(cTDLNodeGuide* node) { Visit(static_cast<cTDLNode*>(node)); }
void cTDLNodeVisitorAnyKind::Visit(cTDLNodeMulti* node) { Visit(static_cast<cTDLNode*>(node)); }
void cTDLNodeVisitorAnyKind::Visit(cTDLNodeMultiChild* node) { Visit(static_cast<cTDLNode*>(node)); }
void cTDLNodeVisitorAnyKind::Visit(cTDLNodeMultiVirtual* node) { Visit(static_cast<cTDLNode*>(node)); }
