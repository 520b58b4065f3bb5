// Page lookups that need no view state: the finders for a view that may be missing, the browser and
// window of a page object, and the link under a clicked element.
#pragma once

#include "ComPtr.h"

#include <exdisp.h>
#include <mshtml.h>
#include <string>

namespace Launcher
{
class CHtmlViewEx;

// The view's finders; null when the view is.
TComPtr<IDispatch> FindInputByName(const CHtmlViewEx* View, const char* Name);
TComPtr<IDispatch> FindSelectByName(const CHtmlViewEx* View, const char* Name);
TComPtr<IDispatch> FindButtonByName(const CHtmlViewEx* View, const char* Name);
TComPtr<IDispatch> FindTextAreaByName(const CHtmlViewEx* View, const char* Name);
TComPtr<IDispatch> FindFormByName(const CHtmlViewEx* View, const char* Name);
TComPtr<IDispatch> FindLinkByHref(const CHtmlViewEx* View, const char* Href);
TComPtr<IDispatch> FindElementById(const CHtmlViewEx* View, const char* Id);

// Each takes the object's reference and gives a new one, or null.
TComPtr<IWebBrowser2> GetBrowserOfObject(TComPtr<IUnknown> Object);
TComPtr<IHTMLWindow2> GetWindowOfObject(TComPtr<IUnknown> Object);
TComPtr<IWebBrowser2> GetTopBrowserOfObject(TComPtr<IUnknown> Object);

// The "href" of the nearest link at or above the event's source element; empty when there is none.
std::string FindClickedLinkHref(IHTMLEventObj* Event);
} // namespace Launcher
