#pragma once

#include "assets/entities/request_operator.h"
#include "assets/types/text_assets.h"
#include "support/engine_test.h"
#include "support/test_server.h"

namespace PLIX::ZoruvARO {

using Statuses = std::vector<EntityStatus>;

/// The request operator in front of a real server. Whatever a test does, the operator must end up empty.
struct DownloadTest : Testing::EngineTest {
    void TearDown() override {
        EXPECT_EQ(RequestOperator::PendingEntities(), 0);
        EXPECT_EQ(Requests().AssetsInFlight(), 0);
        EXPECT_EQ(WebRequest::InFlight(), 0);
    }

    static RequestOperator& Requests() { return RequestOperator::Instance(); }

    /// An asset for a path that the server answers, unless it is told to fail.
    std::shared_ptr<JsonAsset> Json(const std::string& path) {
        return JsonLoader::LoadWebAsset({.FullUrl = server.Serve(path, "{}")});
    }

    static EntityResultHandler Into(Statuses& statuses) {
        return [&statuses](EntityStatus status, const EntityPtr&) { statuses.push_back(status); };
    }

    void Settle() {
        ASSERT_TRUE(StepUntil([] { return RequestOperator::PendingEntities() == 0; }));
    }

    EntityStatus Load(const EntityPtr& entity) {
        Statuses reported;
        Requests().ScheduleSingle(entity, Into(reported), 1);
        Settle();
        EXPECT_EQ(reported, Statuses{entity->Status});
        return entity->Status;
    }

    Testing::TestServer server;
};

inline void PrintTo(EntityStatus status, std::ostream* out) { *out << ToString(status); }

}  // namespace PLIX::ZoruvARO
