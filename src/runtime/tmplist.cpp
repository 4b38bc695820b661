/*
 * Keeps a linked list that owns a copy of every block added, in the order of adding. tmplist_start
 * must run before the first tmplist_add, which reads tail and count.
 */
#include <cstring>

#include "runtime/errors.h"
#include "runtime/memmgr.h"

void tmplist_start(TmpList* list) {
    list->head = nullptr;
    list->tail = nullptr;
    list->count = 0;
}

void tmplist_add(TmpList* list, const void* data, size_t size) {
    auto* node = static_cast<TmpListNode*>(tmp_try_alloc(sizeof(TmpListNode), __FILE__, __LINE__));
    // A zero size still takes one byte, so a null copy means failure.
    void* copy = node ? tmp_try_alloc(size ? size : 1, __FILE__, __LINE__) : nullptr;
    if (!copy) error_fatal("tmplist_add: OUT OF MEMORY");
    if (size) memcpy(copy, data, size);
    *node = TmpListNode{copy, size, nullptr};
    if (list->tail)
        list->tail->next = node;
    else
        list->head = node;
    list->tail = node;
    ++list->count;
}

void tmplist_empty(TmpList* list) {
    for (TmpListNode* node = list->head; node;) {
        // The link is read before its node is freed.
        TmpListNode* next = node->next;
        TMP_FREE(node->data);
        TMP_FREE(node);
        node = next;
    }
    tmplist_start(list);
}
