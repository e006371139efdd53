#pragma once
// The model's path reader for the repeater path text, answered from the stored paths; src/app
// installs one in CheminRepeteursSeam at start-up. In a batch the end modules' paths come from a
// StoredPathsBatch, read at the first question.
#include "model/CheminRepeteursSource.h"

#include <memory>

class StoredPathsBatch;

class DatabaseCheminRepeteurs : public CheminRepeteursSource
{
public:
    DatabaseCheminRepeteurs();
    ~DatabaseCheminRepeteurs() override;
    std::shared_ptr<ColCheminRepeteurs> getCheminRepeteurs(const ObjectRef& device) override;
    // In a batch, from one statement for every module; Unknown outside one.
    OnPath IsOnStoredPath(const ObjectRef& device) override;
    void BeginBatch() override;
    void EndBatch() override;

private:
    std::unique_ptr<StoredPathsBatch> m_batch;
};
