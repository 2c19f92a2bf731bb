// The stand-in for the social network: one account with a few friends. Nothing is published anywhere.
#pragma once

#include <string>
#include <vector>

#include "host/desktop/phone/service.h"
#include "host/desktop/phone/vault.h"

namespace desktop {

class SocialAccount {
public:
    struct Friend {
        std::string id;
        std::string name;
    };

    // The account's id and sign-in token are the network's, in `network`; the token goes to the keystore
    // too, where the game looks for it.
    SocialAccount(MethodTable& table, Vault& memory, Vault& keystore, Vault& network);

    std::string userId() const;

    std::string firstName = "Alex";
    std::string lastName = "Rivers";
    std::string gender = "male";
    // The local server gives each id the same portrait every time; the names fit those faces.
    std::vector<Friend> friends{{"200000000000001", "Marla Brooks"}, {"200000000000002", "Theo Marsh"},
                                {"200000000000003", "Iva Duarte"},   {"200000000000004", "Kenji Mori"},
                                {"200000000000005", "Petra Raman"},  {"200000000000006", "Oscar Lind"}};

    // Where the game has no answer for a cancellation it gets the failure, and the other way round.
    Outcome login = Outcome::Succeed;
    Outcome sharing = Outcome::Succeed;  // stories, photos and app requests
    Outcome friendList = Outcome::Succeed;
    Outcome invitation = Outcome::Succeed;

private:
    void offerSession(const JavaClass& facebook);
    void offerSharing(MethodTable& table);
    void listFriends() const;
    void issueToken();
    // What a build that kept the account on the device holds of it, for an account that has no `key` yet.
    void adopt(const std::string& key, const std::string& kept) const;

    Vault& m_memory;
    Vault& m_keystore;
    Vault& m_network;
};

}  // namespace desktop
