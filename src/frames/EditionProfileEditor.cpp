/*
 * Defines both interfaces' virtual destructors, so deletion through a base pointer works.
 */
#include "frames/EditionProfileEditor.h"

EditionList::~EditionList() = default;
EditionProfileEditor::~EditionProfileEditor() = default;
