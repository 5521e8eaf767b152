#pragma once

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/errors.h"

namespace PLIX {

/// A node of an ordered tree. It owns its children; nodes are shared, and equal only to themselves.
/// The traversals return lists, left to right, so the tree may change while one is walked.
template <class T>
class Node : public std::enable_shared_from_this<Node<T>> {
public:
    using Ptr = std::shared_ptr<Node>;
    using List = std::vector<Ptr>;

    T Value;

    static Ptr Create(T value) { return Ptr(new Node(std::move(value))); }
    Node(const Node&) = delete;

    Ptr Parent() const { return _parent.lock(); }
    bool IsRoot() const { return _parent.expired(); }
    Ptr Root() { return SelfAndAncestors().back(); }
    int Level() { return int(Ancestors().size()); }

    const List& Children() const { return _children; }
    const Ptr& operator[](std::size_t index) const { return _children.at(index); }
    auto begin() const { return _children.begin(); }
    auto end() const { return _children.end(); }

    /// Inserts before the child at `index`, which must exist; -1 appends. Returns the child.
    Ptr Add(Ptr child, int index = -1) {
        if (index < -1) throw ArgumentError("The index can not be lower then -1");
        if (index >= std::ssize(_children)) {
            throw ArgumentError("The index (" + std::to_string(index) +
                                ") can not be higher then index of the last iten. Use the AddChild() method without an "
                                "index to add at the end");
        }
        if (!child->IsRoot()) {
            throw ArgumentError("The child node with value [" + child->ToString() +
                                "] can not be added because it is not a root node.");
        }
        // The child is a root, so this also rules out adding a node to itself or to one of its descendants.
        if (child == Root()) {
            throw ArgumentError("The child node with value [" + child->ToString() + "] is the rootnode of the parent.");
        }
        child->_parent = this->weak_from_this();
        return *_children.insert(index < 0 ? _children.end() : _children.begin() + index, std::move(child));
    }
    Ptr Add(T value, int index = -1) { return Add(Create(std::move(value)), index); }

    /// Each takes a value or a node.
    Ptr AddFirstChild(auto child) { return Add(std::move(child), 0); }
    Ptr AddFirstSibling(auto sibling) { return RequiredParent()->Add(std::move(sibling), 0); }
    Ptr AddLastSibling(auto sibling) { return RequiredParent()->Add(std::move(sibling)); }

    /// The caller must keep the new parent: a child does not.
    Ptr AddParent(Ptr parentNode) {
        if (!IsRoot()) throw ArgumentError("This node [" + ToString() + "] already has a parent");
        parentNode->Add(Self());
        return parentNode;
    }
    [[nodiscard]] Ptr AddParent(T value) { return AddParent(Create(std::move(value))); }

    /// Makes this node the root of its own subtree.
    void Disconnect() {
        if (IsRoot()) {
            throw InvalidOperationError("The root node [" + ToString() + "] can not get disconnected from a parent.");
        }
        const Ptr self = Self();
        std::erase(Parent()->_children, self);
        _parent.reset();
    }

    List SelfAndChildren() { return WithSelfFirst(_children); }
    List SelfAndAncestors() { return WithSelfFirst(Ancestors()); }
    List Ancestors() {
        List ancestors;
        for (Ptr node = Parent(); node; node = node->Parent()) ancestors.push_back(node);
        return ancestors;
    }

    /// Depth first, each node before its children.
    List SelfAndDescendants() { return WithSelfFirst(Descendants()); }
    List Descendants() {
        List descendants;
        CollectDescendants(descendants);
        return descendants;
    }
    List All() { return Root()->SelfAndDescendants(); }

    List SelfAndSiblings() { return IsRoot() ? List{Self()} : Parent()->_children; }
    List Siblings() { return WithoutSelf(SelfAndSiblings()); }

    List GetNodesAtLevel(int level) {
        List nodes = All();
        std::erase_if(nodes, [level](const Ptr& node) { return node->Level() != level; });
        return nodes;
    }
    List SelfAndSameLevel() { return GetNodesAtLevel(Level()); }
    List SameLevel() { return WithoutSelf(SelfAndSameLevel()); }

    std::string ToString() const {
        std::ostringstream text;
        if constexpr (requires { text << Value; }) text << Value;
        return text.str();
    }

private:
    explicit Node(T value) : Value(std::move(value)) {}

    Ptr Self() { return this->shared_from_this(); }

    Ptr RequiredParent() const {
        if (IsRoot()) throw InvalidOperationError("The root node [" + ToString() + "] has no siblings.");
        return Parent();
    }

    List WithSelfFirst(List nodes) {
        nodes.insert(nodes.begin(), Self());
        return nodes;
    }

    List WithoutSelf(List nodes) {
        std::erase(nodes, Self());
        return nodes;
    }

    void CollectDescendants(List& nodes) const {
        for (const Ptr& child : _children) {
            nodes.push_back(child);
            child->CollectDescendants(nodes);
        }
    }

    std::weak_ptr<Node> _parent;
    List _children;
};

namespace NodeExtensions {
template <class T>
std::vector<T> Values(const std::vector<std::shared_ptr<Node<T>>>& nodes) {
    std::vector<T> values;
    values.reserve(nodes.size());
    for (const auto& node : nodes) values.push_back(node->Value);
    return values;
}
}  // namespace NodeExtensions

/// A link of a chain whose first and last links are markers. The links do not own each other.
template <class T>
struct DoubleLinkedListNode {
    DoubleLinkedListNode* left;
    DoubleLinkedListNode* right;
    T data;

    DoubleLinkedListNode(DoubleLinkedListNode* before, DoubleLinkedListNode* after, T value)
        : left(before), right(after), data(std::move(value)) {
        if (left) left->right = this;
        if (right) right->left = this;
    }
    DoubleLinkedListNode(const DoubleLinkedListNode&) = delete;

    /// The data between this link and the last one.
    std::vector<T> ToStandardList() const {
        std::vector<T> list;
        for (const auto* link = right; link && link->right; link = link->right) list.push_back(link->data);
        return list;
    }
};

}  // namespace PLIX
