// A folder outside the order.
