#pragma once

namespace PLIX::AB::UI {

/// The kind of account that the host's user has. The names are part of the start string and of tracking events.
enum class UserAccountType { None, PlayAccount, Email_Plus, VPC, VPC_Revoked };

}  // namespace PLIX::AB::UI
